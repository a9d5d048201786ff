/*
 * Keeps the marks of the single block and decides whether they still form a usable range.
 * BlockHere recomputes the cached BlockValid through BlockCheck, and SettleBlock acts on that
 * answer when SaveCurrentBuffer is about to store the current buffer.
 */
#include "text/block_marks.h"

#include "base/redraw_flags.h"
#include "text/buffer_ring.h"

uint32_t BlockBufferId;
int32_t BlockBeginLine;
int BlockBeginCol;
int32_t BlockEndLine;
int BlockEndCol;
uint8_t BlockKind;
int32_t AnchorLine;
int AnchorCol;
bool MarkingActive;
bool BlockValid;
bool BlockFollowsEdits;

static void ClearMarks()
{
    BlockBufferId = 0;
    BlockBeginLine = 0;
    BlockBeginCol = 0;
    BlockEndLine = 0;
    BlockEndCol = 0;
    BlockKind = NoBlock;
    AnchorLine = 0;
    AnchorCol = 0;
    MarkingActive = false;
    BlockValid = false;
}

void InitBlockMarks()
{
    ClearMarks();
    // ClearMarks leaves this flag alone, so an Unmark while following is off does not switch it
    // back on.
    BlockFollowsEdits = true;
}

bool BlockCheck()
{
    if (BlockBufferId == 0 || BlockBeginLine == 0)
        return false;
    // Columns count only on a single line: 5 to 5 is empty and fails.
    return BlockBeginLine < BlockEndLine ||
           (BlockBeginLine == BlockEndLine && BlockBeginCol < BlockEndCol);
}

bool BlockHere()
{
    BlockValid = BlockCheck();
    return CurrentBufferRecord != NullAddr && BlockBufferId == CurrentBuffer.id && BlockValid;
}

void Unmark()
{
    ClearMarks();
    TextDirty = true;
}

void SettleBlock()
{
    if (BlockHere())
        MarkingActive = false;
    else if (CurrentBufferRecord != NullAddr && BlockBufferId == CurrentBuffer.id)
        Unmark();
}
