/*
 * Shifts the line numbers, nodes and columns that other windows and the block marks hold, so that
 * they still name the same text after an edit of the current buffer. Line edits adjust both the
 * views and the marks, while character edits adjust only marks on the cursor line. Both read the
 * global current buffer, so it must still be the edited one. Only the deletion paths ask
 * BlockFollowsEdits before moving marks.
 */
#include "text/follow_edits.h"

#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/window_ring.h"

#include <algorithm>

// ---- other windows on the current buffer ------------------------------------

template <class Adjust> static void ForEachViewOfCurrentBuffer(Adjust adjust)
{
    ForEachOtherWindow([&](Window& window) {
        if (window.view.bufferId == CurrentBuffer.id)
            adjust(window.view);
    });
}

// ---- block marks ---------------------------------------------------------------

bool BlockInCurrentBuffer()
{
    // Buffer ids start at 1, so 0 can stand for no block.
    return BlockBufferId != 0 && CurrentBufferRecord != NullAddr &&
           BlockBufferId == CurrentBuffer.id;
}

static bool CharBlockOnCursorLine(int32_t markLine)
{
    return BlockInCurrentBuffer() && BlockKind <= CharBlock &&
           markLine == CurrentBuffer.currentLineNumber;
}

// ---- line operations -------------------------------------------------------------

void FollowInsertedLines(int32_t line, int32_t count)
{
    ForEachViewOfCurrentBuffer([&](WindowView& view) {
        if (view.lineNumber > line)
            view.lineNumber += count;
    });
    if (!BlockInCurrentBuffer())
        return;
    if (BlockBeginLine > line)
        BlockBeginLine += count;
    if (BlockEndLine > line)
        BlockEndLine += count;
    // A marking goes on from the same text.
    if (AnchorLine > line)
        AnchorLine += count;
}

// The marks of a block that loses line L, which is not its only line.
static void BlockLosesLine(int32_t line)
{
    if (BlockBeginLine == line) {
        if (BlockKind != ColumnBlock)
            BlockBeginCol = 1;
    } else if (BlockBeginLine > line) {
        // Compared before the mark moves, or the anchor would no longer match it.
        if (AnchorLine == BlockBeginLine)
            --AnchorLine;
        --BlockBeginLine;
    }
    if (BlockEndLine == line && BlockKind != ColumnBlock)
        BlockEndCol = 512;
    if (BlockEndLine >= line) {
        if (AnchorLine == BlockEndLine)
            --AnchorLine;
        --BlockEndLine;
    }
}

void FollowDeletedLine(int32_t line)
{
    // A view on the deleted line keeps its number but needs the successor's node, as its own is
    // gone.
    ForEachViewOfCurrentBuffer([&](WindowView& view) {
        if (view.lineNumber > line)
            --view.lineNumber;
        else if (view.lineNumber == line)
            view.node = CurrentBuffer.currentNode;
    });
    if (!BlockInCurrentBuffer() || !BlockFollowsEdits)
        return;
    if (BlockBeginLine == line && BlockEndLine == line)
        Unmark();
    else
        BlockLosesLine(line);
}

void FollowReplacedNode(int32_t line, PoolAddr node)
{
    ForEachViewOfCurrentBuffer([&](WindowView& view) {
        if (view.lineNumber == line)
            view.node = node;
    });
}

void FollowClearedLines()
{
    ForEachViewOfCurrentBuffer([&](WindowView& view) {
        view.lineNumber = 0;
        view.node = CurrentBuffer.endMarker;
    });
}

// ---- character operations on the cursor line --------------------------------------

void FollowInsertedChar(int column)
{
    if (CharBlockOnCursorLine(AnchorLine) && AnchorCol >= column)
        ++AnchorCol;
    if (CharBlockOnCursorLine(BlockBeginLine) && BlockBeginCol >= column)
        ++BlockBeginCol;
    if (CharBlockOnCursorLine(BlockEndLine) && BlockEndCol >= column)
        ++BlockEndCol;
}

void FollowReplacedChars(int column, int removed, int inserted)
{
    if (removed > inserted)
        FollowDeletedChars(column, removed - inserted);
    // Only the surplus shifts marks: 2 characters replaced by 5 at column 10 insert at 12, 13 and
    // 14. Equal counts move nothing.
    for (int i = std::min(removed, inserted); i < inserted; ++i)
        FollowInsertedChar(column + i);
}

void FollowDeletedChars(int column, int count)
{
    if (!BlockFollowsEdits)
        return;
    // A mark inside the removed span stops at its start: removing 3 at column 5 takes a mark from
    // 10 to 7, and from 6 to 5.
    if (CharBlockOnCursorLine(BlockBeginLine) && BlockBeginCol > column)
        BlockBeginCol = std::max(column, BlockBeginCol - count);
    if (CharBlockOnCursorLine(BlockEndLine) && BlockEndCol > column)
        BlockEndCol = std::max(column, BlockEndCol - count);
    if (CharBlockOnCursorLine(AnchorLine) && AnchorCol > column)
        AnchorCol = std::max(column, AnchorCol - count);
    // Marks may now coincide, so validity is worked out again.
    if (BlockInCurrentBuffer())
        BlockValid = BlockCheck();
}
