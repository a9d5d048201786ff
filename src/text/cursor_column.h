// The cursor's column, screen column and horizontal scroll offset, kept
// consistent: cursorCol = cursorScreenCol + scrollOffset, and the screen
// column stays inside the current window.
#pragma once

// Puts the cursor in column `column` (cut to 1..512; under utf8 never on
// a wide character's tail: a step right goes past it, any other move to the
// character's first column); false when it is already there. The screen column moves by the same
// amount; where that leaves the window, the scroll offset takes up the difference and the window
// redraws. SetColumn and the column steps are built on this.
bool SetCursorColumn(int column);

// The three column fields, for operations that move the cursor only to do
// their work.
struct ColumnSnapshot {
    int cursorCol;
    int cursorScreenCol;
    int scrollOffset;
};
ColumnSnapshot SaveColumn();
void RestoreColumn(const ColumnSnapshot& snapshot);
