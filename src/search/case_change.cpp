// Upper, Lower and Flip: the case of the letters in the block around the
// cursor, or of the one character under it.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/unicode.h"
#include "edit/block_shape.h"
#include "edit/cursor_in_block.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"

#include <algorithm>

namespace {

// Under cp437 only the ASCII letters have a case; under utf8 every letter
// the Unicode data gives a simple mapping.
char32_t ToUpper(char32_t ch)
{
    if (Utf8Text())
        return UpperCaseOf(ch);
    return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
}

char32_t ToLower(char32_t ch)
{
    if (Utf8Text())
        return LowerCaseOf(ch);
    return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
}

char32_t FlipCase(char32_t ch)
{
    const char32_t upper = ToUpper(ch);
    return upper != ch ? upper : ToLower(ch);
}

// The column with its character converted; a cluster keeps its marks. Bad
// bytes and tails have no case, and a character whose other case would
// take other columns keeps its own.
TextChar Converted(TextChar c, char32_t (*convert)(char32_t))
{
    if (!Utf8Text())
        return TextChar(convert(c));
    if (IsBadByte(c) || c == WideTail)
        return c;
    const char32_t base = BaseOf(c);
    const char32_t other = convert(base);
    if (other == base || CharWidth(other) != CharWidth(base))
        return c;
    if (!IsCluster(c))
        return other;
    char32_t codes[MaxClusterLength];
    const int count = ClusterLength(c);
    std::copy(ClusterCodes(c), ClusterCodes(c) + count, codes);
    codes[0] = other;
    return MakeCluster(codes, count);
}

// Converts the columns of the CurrentLine; the line is changed only when a
// letter was, so the file does not read as modified for nothing.
void ConvertColumns(ColumnRange range, char32_t (*convert)(char32_t))
{
    for (int col = range.first; col <= range.last; ++col) {
        TextChar& ch = CurrentLine.text[col - 1];
        const TextChar converted = Converted(ch, convert);
        if (converted != ch) {
            ch = converted;
            LineDirty = true;
        }
    }
}

int16_t ChangeCase(char32_t (*convert)(char32_t))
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
