// Upper, Lower and Flip: the case of ASCII letters in the block around the
// cursor, or of the one character under it.
#include "base/redraw_flags.h"
#include "edit/block_shape.h"
#include "edit/cursor_in_block.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"

namespace {

uint8_t ToUpper(uint8_t ch)
{
    return ch >= 'a' && ch <= 'z' ? uint8_t(ch - 'a' + 'A') : ch;
}

uint8_t ToLower(uint8_t ch)
{
    return ch >= 'A' && ch <= 'Z' ? uint8_t(ch - 'A' + 'a') : ch;
}

uint8_t FlipCase(uint8_t ch)
{
    const uint8_t upper = ToUpper(ch);
    return upper != ch ? upper : ToLower(ch);
}

// Converts the columns of the CurrentLine; the line is changed only when a
// letter was, so the file does not read as modified for nothing.
void ConvertColumns(ColumnRange range, uint8_t (*convert)(uint8_t))
{
    for (int col = range.first; col <= range.last; ++col) {
        uint8_t& ch = CurrentLine.text[col - 1];
        const uint8_t converted = convert(ch);
        if (converted != ch) {
            ch = converted;
            LineDirty = true;
        }
    }
}

int16_t ChangeCase(uint8_t (*convert)(uint8_t))
{
    LineRedisplay = true;
    if (!CursorInBlock()) {
        const int col = CurrentBuffer.cursorCol;
        if (col <= CurrentLine.length)
            ConvertColumns({col, col}, convert);
        return 1;
    }
    const ColumnSnapshot column = SaveColumn();
    const int32_t cursorLine = CurrentBuffer.currentLineNumber;
    MoveToLine(BlockBeginLine);
    for (int32_t line = BlockBeginLine;; ++line) {
        ConvertColumns(BlockColumnsOnLine(), convert);
        if (line >= BlockEndLine || !MoveDown())
            break;
    }
    MoveToLine(cursorLine);
    RestoreColumn(column);
    if (BlockEndLine > BlockBeginLine)
        TextDirty = true;
    return 1;
}

} // namespace

int16_t Upper()
{
    return ChangeCase(ToUpper);
}

int16_t Lower()
{
    return ChangeCase(ToLower);
}

int16_t Flip()
{
    return ChangeCase(FlipCase);
}
