// Storing the block into a buffer, and cutting it out of the text.
//
// A copy reads the block's part of each line and changes nothing: not a tab,
// not a trailing blank. A cut first makes a character block into whole lines
// by splitting its first and last lines at its ends; its lines are then
// appended to the target one by one and deleted, and the begin's split is
// joined again, which closes the gap the block left.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/block_commands.h"
#include "edit/block_shape.h"
#include "edit/block_transfer.h"
#include "edit/cursor.h"
#include "edit/cursor_in_block.h"
#include "edit/edit_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_list.h"

#include <algorithm>
#include <utility>

namespace {

struct Position {
    int32_t line;
    int col;
};

// The block as it stands before the transfer changes the marks.
struct Geometry {
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
    uint8_t endKind; // character blocks: BlockEndKindValue
};

Geometry CurrentGeometry(uint8_t endKind)
{
    return {BlockKind, BlockBeginLine, BlockBeginCol, BlockEndLine, BlockEndCol, endKind};
}

// A character block's end kind, read from its last line. An end in column 1
// holds nothing of that line: the block ends with the previous line's end.
uint8_t SettleCharBlockEnd()
{
    MoveToLine(BlockEndLine);
    int length = CurrentLine.length;
    if (BlockEndCol == 1) {
        BlockEndCol = BlockEndOfLine;
        --BlockEndLine;
    }
    return CharBlockEndKind(BlockEndCol, length);
}

// Where the text under the cursor stands once the block is cut out: on the
// same text when it lies outside the block, at the block's place when inside.
Position PositionAfterCut(const Geometry& g, Position at, bool inside, bool forMove)
{
    if (g.kind == ColumnBlock) {
        if (inside)
            return {at.line, forMove ? at.col : g.beginCol};
        if (at.line >= g.beginLine && at.line <= g.endLine && at.col >= g.endCol)
            at.col -= g.endCol - g.beginCol;
        return at;
    }
    if (inside)
        return {g.beginLine, g.beginCol};
    if (at.line < g.beginLine || (at.line == g.beginLine && at.col < g.beginCol))
        return at;
    int32_t lines = g.endLine - g.beginLine + 1;
    if (!IsCharKind(g.kind))
        return {at.line - lines, at.col};
    // The rest of the last line, or the line after a block that took the
    // line end, closes up to the block's begin.
    if (at.line == g.endLine)
        return {g.beginLine, g.beginCol + at.col - g.endCol};
    if (g.endKind == EndsInsideLine)
        return {at.line - (lines - 1), at.col};
    if (at.line == g.endLine + 1)
        return {g.beginLine, std::min(g.beginCol - 1 + at.col, MaxLineLength)};
    return {at.line - lines, at.col};
}

// The window keeps showing the lines above a block cut from above the
// cursor: the cursor row loses the rows the cut lines took.
int RowAfterCut(const Geometry& g, int32_t cursorLine, int row)
{
    if (g.kind == ColumnBlock || g.beginLine >= cursorLine)
        return row;
    int top = row - int(cursorLine - g.beginLine);
    int bottom = row - int(cursorLine - g.endLine);
    if (IsCharKind(g.kind) && g.endKind == EndsInsideLine)
        --bottom;
    if (top <= 0 && bottom <= 0)
        return row;
    top = std::max(top, 1);
    bottom = std::min(bottom, row - 1);
    return row - std::max(0, bottom - top + 1);
}

// Lines of a line block and the middle lines of a character block go as
// stored; the others as their block columns show.
LineSlice TextOfBlockLine(uint8_t kind, int32_t index, int32_t lines)
{
    PoolAddr node = CurrentBuffer.currentNode;
    bool whole = kind == LineBlock || (IsCharKind(kind) && index > 0 && index < lines - 1);
    if (whole && node != NullAddr)
        return {NodeText(node), NodeLength(node)};
    return BlockTextOfLine();
}

// Appends the block's lines to the target, taking each out of the text with
// StoreDelete; how many were stored. Where a line could not be stored, it
// and the lines after it stay in the text.
int32_t AppendBlockLines(uint8_t kind, int32_t firstLine, int32_t lines, PoolAddr target,
                         bool remove)
{
    MoveToLine(firstLine);
    for (int32_t index = 0; index < lines; ++index) {
        LineSlice slice = TextOfBlockLine(kind, index, lines);
        if (!AppendLineTo(uint16_t(slice.length), slice.text, target))
            return index;
        if (!remove) {
            MoveDown();
        } else if (kind == ColumnBlock) {
            // What went into the target: the block's columns of the line,
            // a wide character at an edge whole.
            const ColumnRange part = BlockColumnsOnLine();
            SetColumn(BlockBeginCol);
            if (part.last >= part.first) {
                SetColumn(part.first);
                DeleteChars(part.last - part.first + 1);
            }
            MoveDown();
        } else {
            DeleteCurrentLine();
            LoadLine();
        }
    }
    return lines;
}

// Joins a line split for the transfer back at the column it was split at,
// keeping every blank: a blank before the split point is text again once
// the line is whole (TidyLine strips what ends up trailing).
void JoinAt(int32_t line, int col)
{
    MoveToLine(line);
    SetColumn(col);
    uint8_t strip = std::exchange(Settings.StripTrailingSpaces, 0);
    JoinLine();
    Settings.StripTrailingSpaces = strip;
}

// A line joined again is stored as any edited line is: the padding that a
// split beyond the text left at its end goes with StripTrailingSpaces.
void TidyLine(int32_t line)
{
    MoveToLine(line);
    LineDirty = true;
    CommitLine();
}

} // namespace

bool SplitAtCursorPadded()
{
    PadToCursor();
    uint8_t strip = std::exchange(Settings.StripTrailingSpaces, 0);
    bool split = SplitLine();
    Settings.StripTrailingSpaces = strip;
    return split;
}

bool StoreBlock(const char* name, unsigned flags)
{
    const bool remove = flags & StoreDelete;
    const uint32_t origin = CurrentBuffer.id;
    if (!BlockCheck()) {
        if (!IsOn(Settings.BlockDefaultsToLine))
            return false;
        MarkLine();
    }
    const uint32_t blockBuffer = BlockBufferId;
    const uint32_t target = OpenBuffer(SystemKind, name);
    if (target == 0)
        return false;
    if (target == blockBuffer) {
        SwitchToBuffer(origin);
        return false;
    }
    const PoolAddr targetRecord = CurrentBufferRecord;
    if (!(flags & StoreAppend))
        ClearLines();
    // New lines go after the last one.
    CurrentBuffer.currentNode = Node(CurrentBuffer.endMarker)->prev;
    CurrentBuffer.currentLineNumber = CurrentBuffer.lineCount;
    CurrentBuffer.storedBlockKind = BlockKind;
    CurrentBuffer.storedBlockWidth = BlockEndCol - BlockBeginCol;

    SwitchToBuffer(blockBuffer);
    Position cursor{CurrentBuffer.currentLineNumber, CurrentBuffer.cursorCol};
    int row = CurrentBuffer.cursorRow;
    const bool inside = CursorInBlock();
    const uint8_t endKind = IsCharKind(BlockKind) ? SettleCharBlockEnd() : uint8_t(EndsInsideLine);
    const Geometry g = CurrentGeometry(endKind);
    if (remove) {
        row = RowAfterCut(g, cursor.line, row);
        cursor = PositionAfterCut(g, cursor, inside, flags & StoreForMove);
    }
    SetColumn(cursor.col);
    const ColumnSnapshot column = SaveColumn();

    const int32_t lines = g.endLine - g.beginLine + 1;
    const bool splits = remove && IsCharKind(g.kind);
    bool endSplit = false;
    bool beginSplit = false;
    bool split = true;
    if (splits && endKind == EndsInsideLine) {
        MoveToLine(g.endLine);
        SetColumn(g.endCol);
        split = endSplit = SplitAtCursorPadded();
    }
    if (splits && split && g.beginCol > 1) {
        MoveToLine(g.beginLine);
        SetColumn(g.beginCol);
        split = beginSplit = SplitAtCursorPadded();
    }
    const int32_t storedLines =
        split ? AppendBlockLines(g.kind, BlockBeginLine, lines, targetRecord, remove) : 0;
    const bool stored = split && storedLines == lines;
    // The begin's join closes the gap the lines left; a cut that stopped part
    // way also puts the end's part of its line back, on the line it now
    // stands on, split at that line's end.
    if (beginSplit)
        JoinAt(g.beginLine, g.beginCol);
    const int32_t endLine = g.endLine - storedLines;
    if (endSplit && !stored)
        JoinAt(endLine, 1);
    if (beginSplit)
        TidyLine(g.beginLine);
    if (endSplit && endLine != g.beginLine)
        TidyLine(endLine);
    if (remove || !(flags & StoreKeepMarked))
        Unmark();

    MoveToLine(cursor.line);
    RestoreColumn(column);
    CurrentBuffer.cursorRow = row;
    BufferAt(targetRecord).storedBlockEndKind = endKind;
    SwitchToBuffer(origin);
    TextDirty = true;
    return stored;
}
