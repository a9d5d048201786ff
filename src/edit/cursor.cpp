#include "edit/cursor.h"

#include "base/redraw_flags.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/window_ring.h"

#include <algorithm>

PositionRecord PositionBeforeCommand;

void InitCursor()
{
    PositionBeforeCommand = PositionRecord{};
}

// Before the first window exists (start-up) the view is one whole line.
int WindowRows()
{
    return CurrentWindow == NullAddr ? 1 : std::max(1, WindowWork.textRows);
}

int WindowWidth()
{
    return CurrentWindow == NullAddr || WindowWork.width < 1 ? MaxLineLength : WindowWork.width;
}

int WindowTotalRows()
{
    return CurrentWindow == NullAddr ? 1 : std::max(1, WindowWork.totalHeight);
}

TextChar CharAtCursor()
{
    int col = CurrentBuffer.cursorCol;
    return col <= CurrentLine.length ? CurrentLine.text[col - 1] : TextChar(' ');
}

TextChar CharBeforeCursor()
{
    const int col = CurrentBuffer.cursorCol - 1;
    if (col < 1 || col > CurrentLine.length)
        return ' ';
    return CurrentLine.text[CharStart(CurrentLine.text, CurrentLine.length, col) - 1];
}

bool SetColumn(int col)
{
    return SetCursorColumn(col);
}

bool StepLeft()
{
    return SetColumn(CurrentBuffer.cursorCol - 1);
}

bool StepRight()
{
    return SetColumn(CurrentBuffer.cursorCol + 1);
}

bool StepRightInText()
{
    return CurrentBuffer.cursorCol < CurrentLine.length && StepRight();
}

bool SetRow(int row)
{
    row = std::clamp(row, 1, WindowRows());
    row = std::max(1, int(std::min<int32_t>(row, CurrentBuffer.currentLineNumber)));
    CurrentBuffer.cursorRow = row;
    TextDirty = true;
    return true;
}

bool StepDown()
{
    TakeWantedColumn();
    if (MoveDown()) {
        if (CurrentBuffer.cursorRow >= WindowRows()) {
            CurrentBuffer.cursorRow = WindowRows();
            TextDirty = true;
        } else {
            ++CurrentBuffer.cursorRow;
        }
        return true;
    }
    // On the last line in the bottom row the text still moves up one row, so
    // the user sees that nothing follows.
    if (CurrentBuffer.cursorRow >= WindowRows()) {
        ScrollDown();
    }
    return false;
}

bool StepUp()
{
    TakeWantedColumn();
    if (!MoveUp()) {
        return false;
    }
    if (CurrentBuffer.cursorRow <= 1) {
        TextDirty = true;
    } else {
        --CurrentBuffer.cursorRow;
    }
    return true;
}

void MoveToLineColumn(int32_t line, int col)
{
    // The row stays, so a new line means a new first line of the window.
    if (MoveToLine(line)) {
        TextDirty = true;
    }
    SetColumn(col);
}

void ScrollHorizontal(int delta)
{
    int screenCol = CurrentBuffer.cursorScreenCol;
    int lowest = screenCol;
    int highest = std::max(lowest, MaxLineLength - WindowWidth() + screenCol);
    int col = std::clamp(CurrentBuffer.cursorCol + delta, lowest, highest);
    CurrentBuffer.cursorCol = col;
    CurrentBuffer.scrollOffset = col - screenCol;
    TextDirty = true;
    // The view moved under the cursor: off a wide character's tail it goes
    // the way the text went.
    if (CharStart(CurrentLine.text, CurrentLine.length, col) != col)
        SetCursorColumn(delta > 0 ? col + 1 : col - 1);
}

void KeepCursorOnCharacter()
{
    PutCursorOnCharacter();
    // A wide character in the window's last column would show as a blank,
    // its tail cut off: the view moves on one column to show it whole.
    const int at = CurrentBuffer.cursorCol;
    const int width = WindowWidth();
    if (CurrentBuffer.cursorScreenCol == width && width > 1 && at <= CurrentLine.length &&
        ColumnsOf(CurrentLine.text[at - 1]) == 2) {
        --CurrentBuffer.cursorScreenCol;
        ++CurrentBuffer.scrollOffset;
        TextDirty = true;
    }
}

void KeepLineInItsBytes()
{
    if (!LineDirty ||
        ColumnsThatFit(CurrentLine.text, CurrentLine.length, MaxLineBytes) == CurrentLine.length)
        return;
    const int32_t lines = CurrentBuffer.lineCount;
    const int col = CurrentBuffer.cursorCol;
    if (!CommitLine() || CurrentBuffer.lineCount == lines)
        return;
    // The cursor was in the part that went below: it goes on with its text.
    const int kept = CurrentLine.length;
    if (col > kept + 1 && StepDown())
        SetColumn(col - kept);
}

void ShowFoundText(int length)
{
    int span = length + 4;
    int width = WindowWidth();
    int col = CurrentBuffer.cursorCol;
    int screenCol;
    if (span >= width) {
        screenCol = 1;
    } else if (col + span <= width) {
        screenCol = col;
    } else {
        screenCol = width - span;
    }
    if (col - screenCol != CurrentBuffer.scrollOffset) {
        TextDirty = true;
    }
    CurrentBuffer.cursorScreenCol = screenCol;
    CurrentBuffer.scrollOffset = col - screenCol;
}

void RememberPosition()
{
    PositionBeforeCommand = {CurrentBuffer.currentLineNumber, CurrentBuffer.cursorCol,
                             CurrentBuffer.cursorRow};
}

void UpdatePrevPosition()
{
    const PositionRecord& was = PositionBeforeCommand;
    if (was.line != CurrentBuffer.currentLineNumber || was.col != CurrentBuffer.cursorCol ||
        was.row != CurrentBuffer.cursorRow) {
        CurrentBuffer.PreviousPosition = was;
    }
}

bool PageDownBy(int32_t count)
{
    TakeWantedColumn();
    if (count > 1 && CurrentBuffer.currentLineNumber >= CurrentBuffer.lineCount &&
        CurrentBuffer.cursorRow != 1) {
        // Nothing below: the last line goes to the top of the window.
        CurrentBuffer.cursorRow = 1;
        TextDirty = true;
    }
    if (!MoveToLine(CurrentBuffer.currentLineNumber + count)) {
        return false;
    }
    TextDirty = true;
    return true;
}

bool PageUpBy(int32_t count)
{
    TakeWantedColumn();
    int32_t line = CurrentBuffer.currentLineNumber;
    int row = CurrentBuffer.cursorRow;
    if (line > row) {
        // The window's first line stays at 1 or below.
        TextDirty = true;
        return MoveToLine(std::max<int32_t>(line - count, row));
    }
    if (count > 1) {
        CurrentBuffer.cursorRow = 1;
        return MoveToLine(1) || row != 1;
    }
    return false;
}
