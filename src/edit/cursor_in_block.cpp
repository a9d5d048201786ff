/*
 * Tests the cursor line against the block's line range first, then the column against whichever
 * block edges apply to that line.
 */
#include "edit/cursor_in_block.h"

#include "text/block_marks.h"
#include "text/buffer_ring.h"

bool LineInBlock()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    return BlockHere() && line >= BlockBeginLine && line <= BlockEndLine;
}

bool CursorInBlock()
{
    if (!LineInBlock()) {
        return false;
    }
    int32_t line = CurrentBuffer.currentLineNumber;
    bool columns = BlockKind == ColumnBlock;
    int col = CurrentBuffer.cursorCol;
    if ((columns || line == BlockBeginLine) && col < BlockBeginCol) {
        return false;
    }
    // The end column is exclusive: with BlockEndCol 8, column 7 is inside and 8 outside.
    return !((columns || line == BlockEndLine) && col > BlockEndCol - 1);
}
