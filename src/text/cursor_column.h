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

// Under utf8: a cursor left on a wide character's tail (by a move up or
// down) goes to the character's first column, and the column it had is kept
// for a move up or down from there, which takes it back (TakeWantedColumn):
// so a cursor goes on down a column over wide characters as over narrow
// ones. Any other column set forgets it.
void PutCursorOnCharacter();
void TakeWantedColumn();

// The three column fields, for operations that move the cursor only to do
// their work.
struct ColumnSnapshot {
    int cursorCol;
    int cursorScreenCol;
    int scrollOffset;
};
ColumnSnapshot SaveColumn();
void RestoreColumn(const ColumnSnapshot& snapshot);
