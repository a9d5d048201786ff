/*
 * Works out which part of a line the block covers, from the shared marks and the line's length.
 * Column ranges are computed on plain lengths first, then widened to whole characters, and
 * BlockTextOfLine turns the result into stored bytes.
 */
#include "edit/block_shape.h"

#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"

#include <algorithm>

bool IsCharKind(uint8_t kind)
{
    return kind == InclusiveCharBlock || kind == CharBlock;
}

// The first and last lines of a character block are left out even when the marks cover them fully.
bool BlockTakesWholeLine(int32_t line)
{
    return BlockKind == LineBlock ||
           (IsCharKind(BlockKind) && line > BlockBeginLine && line < BlockEndLine);
}

// The first column of the block on a line, as every query counts it.
static int FirstBlockColumn(int32_t line)
{
    return BlockKind == ColumnBlock || line == BlockBeginLine ? BlockBeginCol : 1;
}

// The block's end column limits this line: a column block's lines, and the
// last line of the other kinds.
static bool EndColumnLimits(int32_t line)
{
    return BlockKind == ColumnBlock || line == BlockEndLine;
}

ColumnRange BlockColumnsOf(int32_t line, int length)
{
    int last = EndColumnLimits(line) ? std::min(BlockEndCol - 1, length) : length;
    return {FirstBlockColumn(line), last};
}

ColumnRange BlockColumnsOf(int32_t line, const TextChar* columns, int length)
{
    // A column block starting at column 20 on a line of 8 gives 20..8, which is returned as empty
    // before its columns are looked up in the text.
    ColumnRange range = BlockColumnsOf(line, length);
    if (range.last < range.first)
        return range;
    range.first = CharStart(columns, length, range.first);
    // When the next column does not start a character it is the tail of the one at the edge, so
    // the range takes it in too.
    if (range.last < length && CharStart(columns, length, range.last + 1) != range.last + 1)
        ++range.last;
    return range;
}

ColumnRange BlockColumnsOnLine()
{
    return BlockColumnsOf(CurrentBuffer.currentLineNumber, CurrentLine.text, CurrentLine.length);
}

LineSlice BlockTextOfLine()
{
    PoolAddr node = CurrentBuffer.currentNode;
    if (BlockTakesWholeLine(CurrentBuffer.currentLineNumber) && node != NullAddr)
        return {NodeText(node), NodeLength(node)};
    static uint8_t piece[MaxLineBytes];
    ColumnRange columns = BlockColumnsOnLine();
    if (columns.last < columns.first)
        return {piece, 0};
    return {piece, ColumnsToStored(CurrentLine.text + columns.first - 1,
                                   columns.last - columns.first + 1, piece, MaxLineBytes)};
}

uint8_t CharBlockEndKind(int endCol, int length)
{
    // Tested first, so it wins whatever the length. Otherwise, on a line of 10, end column 11 is
    // still inside and 12 is beyond the text.
    if (endCol >= BlockEndOfLine)
        return EndsWithLineEnd;
    return endCol > length + 1 ? EndsBeyondText : EndsInsideLine;
}
