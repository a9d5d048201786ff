/*
 * Tests how blocks are marked, stretched and found again, and how a marking in progress survives
 * edits. The block is held in globals: buffer, kind, begin, end and the flags BlockValid and
 * MarkingActive. A first press sets the anchor, ExtendToCursor then lets the other end follow the
 * cursor, and a second press fixes the block. Run repeats the order of the main loop, extending
 * before the command, so a command sees the block as it reaches the present cursor.
 */
#include "edit/block_commands.h"
#include "edit/block_marking.h"
#include "edit_fixture.h"
#include "text/block_marks.h"

#include <string>

namespace {

struct Marks {
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
};

bool operator==(const Marks& a, const Marks& b)
{
    return a.beginLine == b.beginLine && a.beginCol == b.beginCol && a.endLine == b.endLine &&
           a.endCol == b.endCol;
}

std::ostream& operator<<(std::ostream& out, const Marks& m)
{
    // The test library uses this operator to print both blocks when a comparison fails.
    return out << "(" << m.beginLine << "," << m.beginCol << ")-(" << m.endLine << "," << m.endCol
               << ")";
}

Marks Current()
{
    return {BlockBeginLine, BlockBeginCol, BlockEndLine, BlockEndCol};
}

class BlockMarking : public EditTest {
  protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Open({"alpha beta gamma", "second line here", "third", "fourth line", "fifth"});
    }
    // One command as the main loop runs it: a marking follows the cursor first.
    void Run(int16_t (*command)())
    {
        if (MarkingActive)
            ExtendToCursor();
        command();
    }
};

TEST_F(BlockMarking, BeginAtColumn3AndEndAtColumn7HoldColumns3To6)
{
    At(1, 3);
    EXPECT_EQ(MarkBegin(), 1);
    EXPECT_FALSE(BlockValid); // no end yet
    At(1, 7);
    EXPECT_EQ(MarkEnd(), 1);
    EXPECT_EQ(BlockKind, CharBlock);
    // The end column is the first one behind the block, so 7 means that column 6 is the last one
    // held. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Current(), (Marks{1, 3, 1, 7}));
    EXPECT_TRUE(BlockValid);
    EXPECT_FALSE(MarkingActive);
    EXPECT_EQ(AnchorCol, 3);
}

// The first press starts a block that follows the cursor, the second fixes it.
struct MarkingCase {
    const char* name;
    int16_t (*command)();
    int32_t fromLine;
    int fromCol;
    int32_t toLine;
    int toCol;
    Marks marks;
};

class MarkingKinds : public BlockMarking, public ::testing::WithParamInterface<MarkingCase> {};

TEST_P(MarkingKinds, SecondPressFixesTheBlockFromTheAnchorToTheCursor)
{
    const MarkingCase& c = GetParam();
    At(c.fromLine, c.fromCol);
    Run(c.command);
    EXPECT_TRUE(MarkingActive);
    At(c.toLine, c.toCol);
    Run(c.command);
    EXPECT_FALSE(MarkingActive);
    EXPECT_EQ(Current(), c.marks);
    EXPECT_TRUE(BlockValid);
    // Moving on changes nothing now.
    At(5, 2);
    // This command does nothing. It goes through Run to show that a fixed block is no longer
    // extended to the cursor.
    Run([] { return int16_t(1); });
    EXPECT_EQ(Current(), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, MarkingKinds,
    ::testing::Values(
        MarkingCase{"InclusiveTakesTheEndCharacter", MarkInclusive, 1, 3, 1, 7, {1, 3, 1, 8}},
        MarkingCase{"CharacterStopsBeforeTheCursor", MarkCharacter, 1, 3, 1, 7, {1, 3, 1, 7}},
        MarkingCase{"BackwardsTheAnchorIsTheEnd", MarkCharacter, 3, 4, 1, 7, {1, 7, 3, 4}},
        MarkingCase{
            "InclusiveBackwardsKeepsTheAnchorCharacter", MarkInclusive, 3, 4, 1, 7, {1, 7, 3, 5}},
        MarkingCase{"LineBlockSpansWholeLines", MarkLine, 2, 5, 4, 3, {2, 1, 4, BlockEndOfLine}},
        MarkingCase{"LineBlockBackwards", MarkLine, 4, 5, 2, 3, {2, 1, 4, BlockEndOfLine}},
        MarkingCase{"ColumnBlockTakesTheCorners", MarkColumn, 4, 2, 2, 6, {2, 2, 4, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockMarking, FollowingTheCursorRedrawsTheWindowOnlyBeyondTheCursorLine)
{
    At(2, 3);
    Run(MarkCharacter);
    // Lowered here so that the next check sees just what ExtendToCursor does. On the anchor's line
    // a redisplay of that line is enough; another line needs the whole window.
    TextDirty = false;
    At(2, 8);
    ExtendToCursor();
    EXPECT_FALSE(TextDirty);
    EXPECT_TRUE(LineRedisplay);
    At(3, 2);
    ExtendToCursor();
    EXPECT_TRUE(TextDirty);
    // Coming back onto the anchor's line clears the line below.
    At(2, 5);
    ExtendToCursor();
    EXPECT_TRUE(TextDirty);
}

TEST_F(BlockMarking, PressOutsideAValidBlockStretchesIt)
{
    At(2, 5);
    MarkBegin();
    At(3, 3);
    MarkEnd();
    At(4, 2);
    EXPECT_EQ(MarkCharacter(), 1);
    EXPECT_FALSE(MarkingActive);
    EXPECT_EQ(Current(), (Marks{2, 5, 4, 2}));
    // On the begin line at the begin column the begin moves.
    At(2, 5);
    MarkCharacter();
    EXPECT_TRUE(MarkingActive) << "the cursor was inside the block: a new one starts";
    UnmarkBlock();
    At(2, 5);
    MarkBegin();
    At(3, 3);
    MarkEnd();
    At(1, 9);
    MarkCharacter();
    EXPECT_EQ(Current(), (Marks{1, 9, 3, 3}));
}

TEST_F(BlockMarking, PressOutsideAColumnBlockWidensItsCorners)
{
    At(2, 4);
    Run(MarkColumn);
    At(3, 6);
    Run(MarkColumn);
    EXPECT_EQ(Current(), (Marks{2, 4, 3, 7}));
    At(5, 2);
    Run(MarkColumn);
    EXPECT_EQ(Current(), (Marks{2, 2, 5, 7}));
    At(1, 9);
    Run(MarkColumn);
    EXPECT_EQ(Current(), (Marks{1, 2, 5, 10}));
    EXPECT_FALSE(MarkingActive);
}

TEST_F(BlockMarking, MarkingInAnotherBufferLeavesTheOldOneUnmarked)
{
    uint32_t first = CurrentBuffer.id;
    At(1, 1);
    Run(MarkLine);
    Run(MarkLine);
    ASSERT_EQ(BlockBufferId, first);
    ASSERT_NE(MakeBuffer(FileKind, "/tmp/other.txt"), 0u);
    CurrentBuffer.Loaded = 1;
    InsertLineAfter(3, reinterpret_cast<const uint8_t*>("xyz"));
    MoveToLine(1);
    MarkBegin();
    EXPECT_EQ(BlockBufferId, CurrentBuffer.id);
    EXPECT_EQ(BlockKind, CharBlock);
    EXPECT_EQ(BlockEndLine, 0) << "nothing of the old block stays";
}

TEST_F(BlockMarking, MarkWordTakesTheWholeWordAndKeepsTheCursor)
{
    At(1, 9); // the "t" of beta
    EXPECT_EQ(MarkWord(), 1);
    // The word beta fills columns 7 to 10, so the end is 11.
    EXPECT_EQ(Current(), (Marks{1, 7, 1, 11}));
    EXPECT_EQ(BlockKind, CharBlock);
    EXPECT_FALSE(MarkingActive);
    EXPECT_EQ(Col(), 9);
    At(1, 6); // the blank between alpha and beta
    EXPECT_EQ(MarkWord(), 0);
    At(3, 9); // beyond the text
    EXPECT_EQ(MarkWord(), 0);
}

TEST_F(BlockMarking, MarkWordOfAWordFillingTheLineTakesColumn512)
{
    ASSERT_TRUE(InsertLineAfter(MaxLineLength,
                                reinterpret_cast<const uint8_t*>(std::string(512, 'w').data())));
    At(2, 100);
    EXPECT_EQ(MarkWord(), 1);
    // The word fills all 512 columns and leaves none behind it to serve as the end, so
    // BlockEndOfLine takes that place.
    EXPECT_EQ(Current(), (Marks{2, 1, 2, BlockEndOfLine}));
}

TEST_F(BlockMarking, GotoBlockEndsMoveTheRowWithTheLine)
{
    At(2, 3);
    MarkBegin();
    At(4, 6);
    MarkEnd();
    At(5, 1, 5);
    EXPECT_EQ(GotoBlockBegin(), 1);
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 3);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(GotoBlockEnd(), 1);
    EXPECT_EQ(LineNo(), 4);
    EXPECT_EQ(Col(), 6);
    EXPECT_EQ(Row(), 4);
    // The row is cut to the window.
    At(4, 1, 1);
    GotoBlockBegin();
    EXPECT_EQ(Row(), 1);
}

TEST_F(BlockMarking, GotoBlockOfALineBlockKeepsTheColumn)
{
    At(2, 3);
    Run(MarkLine);
    At(3, 3);
    Run(MarkLine);
    At(5, 9, 5);
    EXPECT_EQ(GotoBlockEnd(), 1);
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 9);
}

TEST_F(BlockMarking, GotoBlockFailsWithoutABlockOrWhileMarking)
{
    EXPECT_EQ(GotoBlockBegin(), 0);
    At(2, 3);
    Run(MarkLine);
    At(4, 3);
    // A block that still follows the cursor has no fixed ends to go to, so the call returns 0 and
    // the cursor stays.
    EXPECT_EQ(GotoBlockBegin(), 0);
    EXPECT_EQ(LineNo(), 4);
}

TEST_F(BlockMarking, GotoBlockInAnotherFileSwitchesToIt)
{
    uint32_t first = CurrentBuffer.id;
    At(3, 2);
    MarkBegin();
    At(4, 2);
    MarkEnd();
    ASSERT_NE(MakeBuffer(FileKind, "/tmp/other.txt"), 0u);
    CurrentBuffer.Loaded = 1;
    EXPECT_EQ(GotoBlockBegin(), 1);
    EXPECT_EQ(CurrentBuffer.id, first);
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 2);
}

// Edits made while marking keep the anchor on the text where the marking
// started, so the next extension still reaches it.
TEST_F(BlockMarking, AMarkingKeepsItsAnchorThroughEdits)
{
    At(3, 4);
    Run(MarkCharacter);
    At(1, 2);
    ExtendToCursor();
    Run(AddLine); // a new line 2 above the anchor
    At(1, 2);
    ExtendToCursor();
    EXPECT_EQ(Current(), (Marks{1, 2, 4, 4}));

    UnmarkBlock();
    At(2, 10);
    Run(MarkCharacter);
    At(2, 3);
    ExtendToCursor();
    Type("xy");
    ExtendToCursor();
    EXPECT_EQ(Current(), (Marks{2, 5, 2, 12})) << "the anchor moved with its text";
    At(2, 4);
    DelChar();
    ExtendToCursor();
    EXPECT_EQ(Current(), (Marks{2, 4, 2, 11}));
    SplitLine(); // the anchor's text goes down with the split
    At(3, 2);
    ExtendToCursor();
    EXPECT_EQ(Current(), (Marks{3, 2, 3, 8}));
    Run(MarkCharacter);
    EXPECT_FALSE(MarkingActive);
}

TEST_F(BlockMarking, AJoinTakesTheAnchorUpWithItsLine)
{
    At(3, 3);
    Run(MarkCharacter);
    At(2, 4);
    ExtendToCursor();
    At(1, 17);
    JoinLine(); // "second line here" goes up behind line 1
    ExtendToCursor();
    EXPECT_EQ(AnchorLine, 2);
    EXPECT_EQ(Current(), (Marks{1, 17, 2, 3}));
}

} // namespace
