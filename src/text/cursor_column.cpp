#include "text/cursor_column.h"

#include "base/redraw_flags.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "text/window_ring.h"

#include <algorithm>

// Without a window (tests, start-up) the whole line fits.
static int ViewWidth()
{
    if (CurrentWindow == NullAddr || WindowWork.width < 1)
        return MaxLineLength;
    return WindowWork.width;
}

namespace {

// Where PutCursorOnCharacter put the cursor: its wanted column is the next.
struct PutOffTail {
    uint32_t buffer;
    int32_t line; // 0: none
    int col;
};
PutOffTail WantedColumn;

} // namespace

bool SetCursorColumn(int column)
{
    WantedColumn = {};
    column = std::clamp(column, 1, MaxLineLength);
    // The cursor never stands inside a character: a step right goes past a
    // wide character's tail, any other move onto it to the character's
    // first column.
    if (CharStart(CurrentLine.text, CurrentLine.length, column) != column)
        column += column == CurrentBuffer.cursorCol + 1 && column < MaxLineLength ? 1 : -1;
    if (column == CurrentBuffer.cursorCol)
        return false;
    int screenCol = CurrentBuffer.cursorScreenCol + (column - CurrentBuffer.cursorCol);
    const int width = ViewWidth();
    if (screenCol > width || screenCol < 1) {
        screenCol = std::clamp(screenCol, 1, width);
        TextDirty = true;
    }
    CurrentBuffer.cursorCol = column;
    CurrentBuffer.cursorScreenCol = screenCol;
    CurrentBuffer.scrollOffset = column - screenCol;
    return true;
}

void PutCursorOnCharacter()
{
    const int col = CurrentBuffer.cursorCol;
    if (CharStart(CurrentLine.text, CurrentLine.length, col) == col)
        return;
    SetCursorColumn(col - 1);
    WantedColumn = {CurrentBuffer.id, CurrentBuffer.currentLineNumber, col - 1};
}

void TakeWantedColumn()
{
    const PutOffTail put = WantedColumn;
    if (put.line == 0 || put.buffer != CurrentBuffer.id ||
        put.line != CurrentBuffer.currentLineNumber || put.col != CurrentBuffer.cursorCol)
        return;
    WantedColumn = {};
    ++CurrentBuffer.cursorCol;
    if (CurrentBuffer.cursorScreenCol < ViewWidth()) {
        ++CurrentBuffer.cursorScreenCol;
    } else {
        ++CurrentBuffer.scrollOffset;
        TextDirty = true;
    }
}

ColumnSnapshot SaveColumn()
{
    return {CurrentBuffer.cursorCol, CurrentBuffer.cursorScreenCol, CurrentBuffer.scrollOffset};
}

void RestoreColumn(const ColumnSnapshot& snapshot)
{
    CurrentBuffer.cursorCol = snapshot.cursorCol;
    CurrentBuffer.cursorScreenCol = snapshot.cursorScreenCol;
    CurrentBuffer.scrollOffset = snapshot.scrollOffset;
}
