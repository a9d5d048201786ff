// Inserting a stored buffer at the cursor in the shape it was stored in.
//
// Line and character blocks become new lines after the cursor line; for a
// character block the cursor line is split at the cursor first and both
// joins are made afterwards, so the text reads head, block, tail. A column
// block goes into the cursor line and the lines below, at the cursor column.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/block_shape.h"
#include "edit/block_transfer.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text/line_list.h"

#include <algorithm>

namespace {

// What a stored buffer holds, taken while it is current.
struct StoredBlock {
    PoolAddr record;
    PoolAddr firstNode;
    int32_t lines;
    uint8_t kind;
    uint8_t endKind;
    int width;
};

StoredBlock TakeStored()
{
    // A buffer filled by other means than a store holds whole lines.
    uint8_t kind = CurrentBuffer.storedBlockKind;
    return {CurrentBufferRecord,
            Node(CurrentBuffer.endMarker)->next,
            CurrentBuffer.lineCount,
            kind <= ColumnBlock ? kind : uint8_t(LineBlock),
            CurrentBuffer.storedBlockEndKind,
            CurrentBuffer.storedBlockWidth};
}

// One stored line into a column block: its text at the column, then blanks
// up to the block's width. Where the column falls on a wide character's
// tail the block still starts there: a blank takes the character's first
// column, and the character goes after the block when it is inserted, or is
// covered when the block is written over it.
bool WriteColumns(const uint8_t* text, int length, int col, int width, bool insert)
{
    TextChar columns[MaxLineLength];
    const int count = BytesToColumns(text, length, columns, MaxLineLength);
    const int start = CharStart(CurrentLine.text, CurrentLine.length, col);
    SetColumn(start);
    if (start != col) {
        if (insert)
            InsChar(' ');
        else
            PutChar(' ');
    }
    if (insert) {
        InsChars(columns, count);
        InsCharRepeat(width - count, ' ');
    } else {
        PutChars(columns, count);
        PutCharRepeat(width - count, ' ');
    }
    return CommitLine();
}

// The stored lines go in one by one; how many went in.
int32_t InsertLines(StoredBlock& stored, int col, unsigned flags)
{
    FileBuffer& source = BufferAt(stored.record);
    PoolAddr node = stored.firstNode;
    int32_t inserted = 0;
    while (inserted < stored.lines) {
        const uint8_t* text = NodeText(node);
        int length = NodeLength(node);
        bool ok = stored.kind == ColumnBlock
                      ? WriteColumns(text, length, col, stored.width, flags & InsertColumns)
                      : InsertLineAfter(uint16_t(length), text);
        if (!ok)
            break;
        ++inserted;
        PoolAddr next = Node(node)->next;
        if (flags & InsertRemoveFromSource) {
            NodeUnlink(node);
            --source.lineCount;
        }
        node = next;
        if (!MoveDown() && inserted < stored.lines && stored.kind == ColumnBlock &&
            !(InsertLineAfter(0, nullptr) && MoveDown()))
            break;
    }
    // The source's position stays on a line it still has.
    source.currentNode = Node(source.endMarker)->prev;
    source.currentLineNumber = source.lineCount;
    return inserted;
}

// Joins the cursor line with the next one at its end.
void JoinAfterEnd(int32_t line)
{
    MoveToLine(line);
    EndLine();
    JoinLine();
}

// The inserted text becomes the block, in the stored shape. For line and
// character blocks the cursor is on the last inserted line.
void MarkInserted(const StoredBlock& stored, int32_t inserted, int32_t line, int col, bool joinHead)
{
    BlockBufferId = CurrentBuffer.id;
    BlockKind = stored.kind;
    MarkingActive = false;
    if (stored.kind == ColumnBlock) {
        BlockBeginLine = line;
        BlockBeginCol = col;
        BlockEndLine = line + inserted - 1;
        BlockEndCol = std::min(col + stored.width, BlockEndOfLine);
    } else {
        BlockEndLine = CurrentBuffer.currentLineNumber;
        BlockBeginLine = BlockEndLine - inserted + 1;
        BlockBeginCol = 1;
        BlockEndCol = CurrentLine.length + 1;
        if (stored.kind == LineBlock || stored.endKind == EndsWithLineEnd)
            BlockEndCol = BlockEndOfLine;
        else if (IsCharKind(stored.kind) && stored.endKind == EndsBeyondText)
            BlockEndCol = CurrentLine.length + 2;
        else if (IsCharKind(stored.kind))
            JoinAfterEnd(BlockEndLine);
        // The head of the cursor line takes the first inserted line up; the
        // block's begin follows to where the head ends.
        if (joinHead)
            JoinAfterEnd(BlockBeginLine - 1);
    }
    AnchorLine = BlockBeginLine;
    AnchorCol = BlockBeginCol;
    BlockValid = BlockCheck();
}

} // namespace

bool InsertBuffer(const char* name, unsigned flags)
{
    const uint32_t destination = CurrentBuffer.id;
    const int32_t line = CurrentBuffer.currentLineNumber;
    const int col = CurrentBuffer.cursorCol;
    const ColumnSnapshot column = SaveColumn();
    const uint32_t found = FindBuffer(name);
    if (found == 0 || found == destination)
        return false;
    if (CurrentBuffer.kind != SystemKind || CurrentBuffer.lineCount == 0) {
        SwitchToBuffer(destination);
        return false;
    }
    TextDirty = true;
    StoredBlock stored = TakeStored();
    SwitchToBuffer(destination);

    const bool charKind = IsCharKind(stored.kind);
    const bool above = stored.kind == LineBlock && IsOn(Settings.PasteLinesAbove);
    if (charKind && !SplitAtCursorPadded())
        return false;
    if (above) {
        SetColumn(1);
        if (!SplitLine()) {
            RestoreColumn(column);
            return false;
        }
    }
    const int32_t inserted = InsertLines(stored, col, flags);
    if (inserted > 0) {
        MarkInserted(stored, inserted, line, col, charKind || above);
        if (!(flags & InsertKeepMarked))
            Unmark();
    } else if (charKind || above) {
        JoinAfterEnd(line);
    }
    MoveToLine(line);
    RestoreColumn(column);
    return inserted == stored.lines;
}
