/*
 * Keeps the block's two ends in step with the cursor. A first mark command sets both ends and an
 * anchor at the cursor; ExtendToCursor then rebuilds the ends from anchor and cursor, and a second
 * mark command does so once more and stops the following. End columns are exclusive, so kinds that
 * take in the character under the cursor store its column plus one. The marks are shared globals,
 * and BlockValid is refreshed from BlockCheck once they have changed.
 */
#include "edit/block_marking.h"

#include "base/redraw_flags.h"
#include "edit/block_commands.h"
#include "edit/cursor.h"
#include "edit/cursor_in_block.h"
#include "edit/word_chars.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_list.h"

#include <algorithm>

namespace {

void WholeLines()
{
    BlockBeginCol = 1;
    BlockEndCol = BlockEndOfLine;
}

// A line block anchors at column 1, so on the anchor line no cursor column counts as before it and
// the line number alone decides the direction.
void AnchorAtCursor()
{
    AnchorLine = CurrentBuffer.currentLineNumber;
    AnchorCol = BlockKind == LineBlock ? 1 : CurrentBuffer.cursorCol;
}

bool CursorBeforeAnchor()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    return line < AnchorLine || (line == AnchorLine && CurrentBuffer.cursorCol < AnchorCol);
}

bool BlockIsCursorLineAlone()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    return BlockBeginLine == line && BlockEndLine == line;
}

// A press outside a valid block takes the block out to the cursor.
void StretchToCursor()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    int col = CurrentBuffer.cursorCol;
    if (BlockKind == ColumnBlock) {
        BlockBeginLine = std::min(BlockBeginLine, line);
        BlockEndLine = std::max(BlockEndLine, line);
        BlockBeginCol = std::min(BlockBeginCol, col);
        // With columns 5 to 8 marked the end is 9, so a cursor in column 9 is already outside and
        // moves the end to 10.
        if (col >= BlockEndCol)
            BlockEndCol = col + 1;
    } else if (line < BlockBeginLine || (line == BlockBeginLine && col <= BlockBeginCol)) {
        SetBlockBegin();
    } else {
        SetBlockEnd();
    }
}

// The block's begin or end line and column, for the goto commands; a line
// block keeps the cursor's column.
int16_t GotoBlockMark(int32_t line, int col)
{
    if (!BlockCheck() || MarkingActive)
        return 0;
    if (BlockBufferId != CurrentBuffer.id) {
        SwitchToBuffer(BlockBufferId);
        TextDirty = true;
    }
    int32_t distance = line - CurrentBuffer.currentLineNumber;
    int row = int(std::clamp<int32_t>(CurrentBuffer.cursorRow + distance, 1, WindowRows()));
    MoveToLine(line);
    if (BlockKind != LineBlock)
        SetColumn(col);
    SetRow(row);
    StatusDirty = true;
    return 1;
}

} // namespace

void SetBlockBegin()
{
    BlockBeginLine = CurrentBuffer.currentLineNumber;
    BlockBeginCol = CurrentBuffer.cursorCol;
    if (BlockKind == LineBlock)
        WholeLines();
}

void SetBlockEnd()
{
    BlockEndLine = CurrentBuffer.currentLineNumber;
    BlockEndCol = CurrentBuffer.cursorCol;
    if (BlockKind == LineBlock)
        WholeLines();
    else if (BlockKind == InclusiveCharBlock || BlockKind == ColumnBlock)
        ++BlockEndCol;
}

void TakeBlock()
{
    if (BlockBufferId != 0 && BlockBufferId != CurrentBuffer.id)
        Unmark();
    BlockBufferId = CurrentBuffer.id;
}

void ExtendToCursor()
{
    // The anchor is a place in the block's own buffer, so a cursor in another buffer ends the
    // marking and leaves the ends as they were.
    if (BlockBufferId != CurrentBuffer.id) {
        MarkingActive = false;
        return;
    }
    EnsureLine();
    LineRedisplay = true;
    // Read before the ends move: a block shrinking from two lines to one must still repaint the
    // row it left.
    bool lineAlone = BlockIsCursorLineAlone();
    int32_t line = CurrentBuffer.currentLineNumber;
    int col = CurrentBuffer.cursorCol;
    if (BlockKind == ColumnBlock) {
        BlockBeginLine = std::min(line, AnchorLine);
        BlockEndLine = std::max(line, AnchorLine);
        // Anchor column 8 and cursor column 3 give begin 3 and end 9, which keeps both corner
        // columns inside.
        BlockBeginCol = std::min(col, AnchorCol);
        BlockEndCol = std::max(col, AnchorCol) + 1;
    } else if (CursorBeforeAnchor()) {
        BlockEndLine = AnchorLine;
        // The anchor becomes the end. SetBlockBegin has to follow, because for a line block it
        // replaces both columns with the whole-line ones.
        BlockEndCol = BlockKind == InclusiveCharBlock ? AnchorCol + 1 : AnchorCol;
        SetBlockBegin();
    } else {
        BlockBeginLine = AnchorLine;
        BlockBeginCol = AnchorCol;
        SetBlockEnd();
    }
    // Only a block that stays within the cursor line leaves the other rows alone.
    if (!lineAlone || !BlockIsCursorLineAlone())
        TextDirty = true;
    BlockValid = BlockCheck();
}

int16_t MarkAsKind(uint8_t kind)
{
    EnsureLine();
    TakeBlock();
    // Set before the tests below, so a second press of a different kind fixes the block in that
    // new kind.
    BlockKind = kind;
    TextDirty = true;
    if (MarkingActive) {
        ExtendToCursor();
        MarkingActive = false;
        return 1;
    }
    if (BlockHere() && !CursorInBlock()) {
        StretchToCursor();
    } else {
        MarkingActive = true;
        // For a CharBlock both ends now coincide and hold no character; an InclusiveCharBlock
        // already holds the one under the cursor.
        SetBlockBegin();
        SetBlockEnd();
        AnchorAtCursor();
    }
    BlockValid = BlockCheck();
    return 1;
}

// ---- the mark commands ---------------------------------------------------------------

// MarkBegin and MarkEnd fix one end of a character block at once.
static int16_t MarkOneEnd(void (*setMark)())
{
    EnsureLine();
    TakeBlock();
    BlockKind = CharBlock;
    MarkingActive = false;
    TextDirty = true;
    setMark();
    BlockValid = BlockCheck();
    return 1;
}

int16_t MarkBegin()
{
    int16_t result = MarkOneEnd(SetBlockBegin);
    AnchorAtCursor();
    return result;
}

int16_t MarkEnd()
{
    return MarkOneEnd(SetBlockEnd);
}

int16_t MarkInclusive()
{
    return MarkAsKind(InclusiveCharBlock);
}

int16_t MarkLine()
{
    return MarkAsKind(LineBlock);
}

int16_t MarkCharacter()
{
    return MarkAsKind(CharBlock);
}

int16_t MarkColumn()
{
    return MarkAsKind(ColumnBlock);
}

// Plays the two presses of MarkCharacter at the word's ends. For a word in columns 5 to 8 the
// second press comes with the cursor on 9, the exclusive end. Off a word it returns 0 before the
// old block is touched.
int16_t MarkWord()
{
    if (!IsWordChar(CharAtCursor()))
        return 0;
    Unmark();
    ColumnSnapshot start = SaveColumn();
    while (CurrentBuffer.cursorCol > 1 && IsWordChar(CharBeforeCursor()))
        StepLeft();
    MarkCharacter();
    while (CurrentBuffer.cursorCol < MaxLineLength && IsWordChar(CharAtCursor()))
        StepRight();
    bool toLineEnd = IsWordChar(CharAtCursor());
    MarkCharacter();
    // A word that fills the line up to column 512 keeps its last character.
    if (toLineEnd)
        BlockEndCol = BlockEndOfLine;
    RestoreColumn(start);
    return 1;
}

int16_t UnmarkBlock()
{
    Unmark();
    return 1;
}

int16_t GotoBlockBegin()
{
    return GotoBlockMark(BlockBeginLine, BlockBeginCol);
}

int16_t GotoBlockEnd()
{
    return GotoBlockMark(BlockEndLine, BlockEndCol);
}
