/*
 * Runs editing commands as recorded steps, then undoes and redoes them and compares the text,
 * cursor, modified flag and block marks. A step is what happens between BeginChangeStep and
 * EndChangeStep; undo takes back the newest one, and redo replays it until a new change is made.
 * Edits may still be in the CurrentLine or already be stored in the file's lines, and the history
 * has to cover both. Later tests limit the steps or bytes kept, or fill the line pool, to see what
 * is dropped and what can be resumed.
 */
#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/line_sort.h"
#include "text/undo_history.h"
#include "text/undo_memory.h"
#include "text_test_support.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using namespace text_test;
using Lines_ = std::vector<std::string>;

class UndoHistoryTest : public TextStore {
  protected:
    // A file of these lines with no history yet, on line 1.
    void Start(const Lines_& lines)
    {
        MakeFile("/t/a.txt", lines);
        // Comes after the file is made, so that its creation leaves nothing to undo.
        InitUndoHistory();
    }
    // One command's worth of changes.
    void Step(const std::function<void()>& change, StepKind kind = StepKind::Command)
    {
        // Changes must lie between these two calls to form a step. The kind matters for typing,
        // where consecutive steps may be merged into one.
        BeginChangeStep(kind);
        change();
        EndChangeStep();
    }
    static void Put(const std::string& text) { Type(text); }
    static void At(int32_t line, int col = 1)
    {
        // Moves first and sets the column second, so the column given is the one that holds when
        // the next edit starts.
        MoveToLine(line);
        CurrentBuffer.cursorCol = col;
    }
    // The text as the user sees it: the lines with the CurrentLine's edit.
    static Lines_ Shown()
    {
        Lines_ lines = Lines();
        // An edit not committed yet exists only in the CurrentLine, so it is laid over the stored
        // line. The range check covers an empty file and a cursor past the last line, where no
        // stored line exists to replace.
        const int32_t line = CurrentBuffer.currentLineNumber;
        if (LineDirty && line >= 1 && line <= int32_t(lines.size()))
            lines[size_t(line - 1)] = CurrentText();
        return lines;
    }
};

bool InsertAfter(const std::string& text)
{
    // The length is passed as 16 bits, so the text must be shorter than 65536 bytes.
    return InsertLineAfter(uint16_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
}

bool InsertBefore(const std::string& text)
{
    return InsertLineBefore(uint16_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
}

// ---- every primitive, undone and redone to the same lines ---------------------------

TEST_F(UndoHistoryTest, EachPrimitiveSequenceIsUndoneAndRedoneToTheSameLines)
{
    struct Case {
        const char* name;
        Lines_ start;
        std::function<void()> change;
    };
    const Lines_ five = {"one", "two", "three", "four", "five"};
    // The cases cover single changes, changes at one place, changes moving up or down, and
    // mixtures, because a step has to be reversed correctly whichever order its parts came in.
    const Case cases[] = {
        {"insert after", five, [] { At(3), InsertAfter("new"); }},
        {"insert before line 1", five, [] { At(1), InsertBefore("top"); }},
        {"insert after the last", five, [] { At(5), InsertAfter("end"); }},
        {"delete the first", five, [] { At(1), DeleteCurrentLine(); }},
        {"delete the last", five, [] { At(5), DeleteCurrentLine(); }},
        {"delete three at one place", five,
         [] {
             At(2);
             for (int i = 0; i < 3; ++i)
                 DeleteCurrentLine();
         }},
        {"delete every line", five,
         [] {
             // DeleteCurrentLine returns false once there is no line left, which ends the loop.
             At(1);
             while (DeleteCurrentLine()) {
             }
         }},
        {"delete upwards", five,
         [] {
             // Going upwards, the lines still to be deleted keep their numbers.
             for (int32_t line = 4; line >= 2; --line)
                 At(line), DeleteCurrentLine();
         }},
        {"an inserted line deleted again", five,
         [] { At(2), InsertAfter("gone"), InsertAfter("kept"), At(4), DeleteCurrentLine(); }},
        {"commit a changed line", five, [] { At(2, 4), Put("XYZ"), CommitLine(); }},
        {"commit into a longer size class", five,
         [] { At(2, 4), Put(" and a much longer tail"), CommitLine(); }},
        {"a line typed after the end", five,
         [] {
             At(5);
             CurrentBuffer.currentNode = NullAddr;
             CurrentBuffer.currentLineNumber = 6;
             LoadLine();
             EnsureLine();
             Put("six");
             CommitLine();
         }},
        {"replace downwards, twice on one line", five,
         [] {
             // Stores each line twice before moving on, so undo must return to the text before the
             // first store and not to the one in between.
             for (int32_t line = 1; line <= 4; ++line) {
                 At(line, 1), Put("a"), CommitLine();
                 At(line, 2), Put("b"), CommitLine();
             }
         }},
        {"replace upwards, then downwards", five,
         [] {
             for (int32_t line : {4, 3, 2, 3, 5})
                 At(line, 1), Put("x"), CommitLine();
         }},
        {"replaces around inserts and deletes", five,
         [] {
             // Line numbers shift between these changes, and undo must apply each one at the
             // number it had then. The result is "Awo", "Cid", "Bhree", "D", "four", "five".
             At(2, 1), Put("A"), CommitLine();
             At(2), InsertAfter("mid");
             At(4, 1), Put("B"), CommitLine();
             At(1), DeleteCurrentLine();
             At(2, 1), Put("C"), CommitLine();
             At(4), InsertBefore("D");
         }},
        {"stored text of another size", five,
         [] {
             // The size of the array includes the terminator, which is not part of the line.
             const uint8_t text[] = "\tstored with a tab";
             At(3), StoreLineText(text, int(sizeof text - 1));
         }},
        {"a sort", Lines_{"pear", "apple", "fig", "banana", "cherry"},
         [] {
             At(1);
             SortLines(
                 5,
                 [](PoolAddr a, PoolAddr b, const void*) { return NodeString(a) > NodeString(b); },
                 nullptr);
             // The sort rearranges the stored lines, so the CurrentLine is read again to match the
             // line the cursor is now on.
             LoadLine();
         }},
        {"an edit left in the CurrentLine", five, [] { At(3, 6), Put("!!"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework prepares the fixture once per test, not per case, so the loop renews
        // it by hand and no history carries over.
        TearDown();
        SetUp();
        Start(c.start);
        Step(c.change);
        const Lines_ after = Shown();
        // A change that did nothing would make the checks below pass without testing anything.
        ASSERT_NE(after, c.start);
        EXPECT_EQ(UndoChange(), UndoResult::Done);
        EXPECT_EQ(Shown(), c.start);
        EXPECT_EQ(CurrentBuffer.lineCount, int32_t(c.start.size()));
        // The file started unmodified, so coming back to its first text must clear the flag as
        // well.
        EXPECT_EQ(CurrentBuffer.Modified, 0);
        // The whole sequence was one step, however many lines it touched.
        EXPECT_EQ(UndoChange(), UndoResult::Nothing);
        EXPECT_EQ(RedoChange(), UndoResult::Done);
        EXPECT_EQ(Shown(), after);
        EXPECT_EQ(CurrentBuffer.Modified, 1);
        EXPECT_EQ(RedoChange(), UndoResult::Nothing);
        // A second undo shows that redo left a complete step behind and not just the right text.
        EXPECT_EQ(UndoChange(), UndoResult::Done);
        EXPECT_EQ(Shown(), c.start);
    }
}

// states[i] is the text before step i + 1, so undo walks the array down from 2 and redo walks it
// up from 1.
TEST_F(UndoHistoryTest, StepsGoBackOneAtATimeWithTheCursorWhereEachBegan)
{
    Start({"alpha", "beta", "gamma"});
    Step([] { At(1, 6), Put("1"), CommitLine(); });
    Step([] { At(3), InsertAfter("delta"); });
    Step([] { At(2), DeleteCurrentLine(); });
    const Lines_ states[] = {
        {"alpha", "beta", "gamma"},
        {"alpha1", "beta", "gamma"},
        {"alpha1", "beta", "gamma", "delta"},
        {"alpha1", "gamma", "delta"},
    };
    // Where the cursor stood before each command: the step's commands move it first.
    const int32_t cursorLines[] = {1, 1, 3};
    for (int i = 2; i >= 0; --i) {
        ASSERT_EQ(UndoChange(), UndoResult::Done);
        EXPECT_EQ(Lines(), states[i]);
        EXPECT_EQ(CurrentBuffer.currentLineNumber, cursorLines[i]);
    }
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(RedoChange(), UndoResult::Done);
        EXPECT_EQ(Lines(), states[i]);
    }
}

// ---- what belongs to a step ------------------------------------------------------

TEST_F(UndoHistoryTest, TypingOnOneLineIsOneStepUntilAnotherCommandRuns)
{
    // Four typed characters arrive as four steps of kind Typing and are merged into one. The
    // cursor move is a command that changes no text, yet it ends the merging, so the "X" typed on
    // the same line is undone separately.
    Start({"line"});
    At(1, 5);
    for (char ch : std::string(" one"))
        Step([ch] { InsChar(uint8_t(ch)); }, StepKind::Typing);
    Step([] { CurrentBuffer.cursorCol = 1; }); // a cursor move
    for (char ch : std::string("X"))
        Step([ch] { InsChar(uint8_t(ch)); }, StepKind::Typing);
    EXPECT_EQ(Shown(), Lines_{"Xline one"});
    UndoChange();
    EXPECT_EQ(Shown(), Lines_{"line one"});
    UndoChange();
    EXPECT_EQ(Shown(), Lines_{"line"});
    EXPECT_EQ(UndoChange(), UndoResult::Nothing);
}

TEST_F(UndoHistoryTest, StoringWhatTheLineShowedIsNoStepOfItsOwn)
{
    Start({"one", "two"});
    At(1, 4);
    Step([] { Put("!"); }, StepKind::Typing);
    // Leaving the line commits the "!", but that text was already recorded when it was typed. If
    // the commit counted as a change of its own, the first undo would seem to do nothing.
    Step([] { MoveDown(); }); // stores line 1
    Step([] { MoveUp(); });
    EXPECT_EQ(Lines(), (Lines_{"one!", "two"}));
    ASSERT_EQ(UndoChange(), UndoResult::Done);
    // The edit has to be gone both from what is shown and from the stored line.
    EXPECT_EQ(Shown(), (Lines_{"one", "two"}));
    EXPECT_EQ(Lines(), (Lines_{"one", "two"}));
    EXPECT_EQ(UndoChange(), UndoResult::Nothing);
}

TEST_F(UndoHistoryTest, ACommandThatPutsItsLineBackIsNoStepOfItsOwn)
{
    Start({"one", "two"});
    Step([] { At(1), InsertAfter("new"); });
    // Both stores really happen, but the line ends as it began. The step is therefore not kept,
    // and the undo below goes straight to the insertion before it.
    Step([] {
        At(3, 1), Put("T"), CommitLine();
        At(3, 1), Put("t"), CommitLine();
    });
    EXPECT_EQ(Lines(), (Lines_{"one", "new", "two"}));
    ASSERT_EQ(UndoChange(), UndoResult::Done);
    EXPECT_EQ(Lines(), (Lines_{"one", "two"}));
    EXPECT_EQ(UndoChange(), UndoResult::Nothing);
}

TEST_F(UndoHistoryTest, ANewChangeDropsWhatCouldBeRedone)
{
    // The undone deletion could be redone until "c" is inserted. After that its line numbers would
    // refer to a different text, so it is dropped.
    Start({"a", "b"});
    Step([] { At(1), DeleteCurrentLine(); });
    UndoChange();
    Step([] { At(2), InsertAfter("c"); });
    EXPECT_EQ(RedoChange(), UndoResult::Nothing);
    EXPECT_EQ(Lines(), (Lines_{"a", "b", "c"}));
    UndoChange();
    EXPECT_EQ(Lines(), (Lines_{"a", "b"}));
}

TEST_F(UndoHistoryTest, UndoLevelsKeepsOnlyTheNewestSteps)
{
    // Three steps turn "x" into "ax", "bax" and "cbax". With two levels the first step is dropped,
    // so undo gets back to "ax" and no further.
    Settings.UndoLevels = 2;
    Start({"x"});
    for (char ch : std::string("abc"))
        Step([ch] { At(1, 1), InsChar(uint8_t(ch)), CommitLine(); });
    EXPECT_EQ(Lines(), Lines_{"cbax"});
    EXPECT_EQ(UndoChange(), UndoResult::Done);
    EXPECT_EQ(UndoChange(), UndoResult::Done);
    EXPECT_EQ(UndoChange(), UndoResult::Nothing);
    EXPECT_EQ(Lines(), Lines_{"ax"});
}

TEST_F(UndoHistoryTest, NoLevelsRecordNothing)
{
    Settings.UndoLevels = 0;
    Start({"x"});
    Step([] { At(1), DeleteCurrentLine(); });
    EXPECT_EQ(UndoChange(), UndoResult::Nothing);
    // Recording is skipped altogether, so no history memory is in use either.
    EXPECT_EQ(HistoryBytesInUse(), 0u);
}

// ---- the modified flag -----------------------------------------------------------

TEST_F(UndoHistoryTest, UndoingToTheSavedTextClearsTheModifiedFlag)
{
    // The text passes through three states: as read, with "b", and with "c" as well. The save
    // happens in the second, so from then on only that one counts as unmodified, whether undo or
    // redo leads to it.
    Start({"a"});
    Step([] { At(1), InsertAfter("b"); });
    Step([] { CurrentBuffer.Modified = 0; }); // a save
    Step([] { At(2), InsertAfter("c"); });
    EXPECT_EQ(CurrentBuffer.Modified, 1);
    UndoChange();
    EXPECT_EQ(CurrentBuffer.Modified, 0) << "as saved";
    UndoChange();
    EXPECT_EQ(CurrentBuffer.Modified, 1) << "as read, which is not on disk any more";
    RedoChange();
    EXPECT_EQ(CurrentBuffer.Modified, 0);
    RedoChange();
    EXPECT_EQ(CurrentBuffer.Modified, 1);
}

// ---- block marks --------------------------------------------------------------------

TEST_F(UndoHistoryTest, TheBlockComesBackWithTheText)
{
    Start({"one", "two", "three", "four"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = LineBlock;
    BlockBeginLine = 2;
    BlockBeginCol = 1;
    BlockEndLine = 3;
    BlockEndCol = BlockEndOfLine;
    Step([] {
        At(2);
        DeleteCurrentLine();
        DeleteCurrentLine();
    });
    // Both lines of the block were deleted, so no block is left. Undo must bring back the marks
    // with the lines, and redo must remove them again.
    EXPECT_FALSE(BlockHere());
    UndoChange();
    ASSERT_TRUE(BlockHere());
    EXPECT_EQ(BlockBeginLine, 2);
    EXPECT_EQ(BlockEndLine, 3);
    RedoChange();
    EXPECT_FALSE(BlockHere());
}

// ---- memory ----------------------------------------------------------------------------

TEST_F(UndoHistoryTest, PastTheMemoryBudgetTheOldestStepsGoAndEditsGoOn)
{
    // Thirty inserts of 100 characters are too much for one kilobyte, so older steps are dropped
    // while the edits themselves all succeed.
    Settings.UndoMemory = 1; // one kilobyte
    Start({"x"});
    const std::string line(100, 'y');
    for (int i = 0; i < 30; ++i)
        Step([&] { At(1), InsertAfter(line); });
    EXPECT_EQ(CurrentBuffer.lineCount, 31);
    EXPECT_LE(HistoryBytesInUse(), 1024u);
    // Each step kept still undoes; the file never loses a line it has.
    int undone = 0;
    // How many steps survive depends on what one costs in memory, so the test counts them and
    // checks the lines against that count.
    while (UndoChange() == UndoResult::Done)
        ++undone;
    EXPECT_GT(undone, 0);
    EXPECT_EQ(CurrentBuffer.lineCount, 31 - undone);
    // Called for its effect: a notice left by the inserts is collected here, so that the one
    // checked below belongs to the large step.
    TakeHistoryShortened();

    // A step too large for the budget cannot be kept at all, and says so.
    Step([&] {
        At(1);
        // The "x" and 19 lines of 100 characters are 1901 bytes of text, more than the 1024
        // allowed.
        for (int i = 0; i < 20; ++i)
            DeleteCurrentLine();
    });
    EXPECT_TRUE(TakeHistoryShortened());
    EXPECT_EQ(UndoChange(), UndoResult::Nothing);
    // The deletions stand even though they cannot be undone.
    EXPECT_EQ(CurrentBuffer.lineCount, 31 - undone - 20);
}

TEST_F(UndoHistoryTest, AFullPoolStopsAnUndoWhereItIsAndTheRestComesLater)
{
    Start({"a", "b", "c", "d"});
    Step([] {
        At(1);
        for (int i = 0; i < 4; ++i)
            DeleteCurrentLine();
    });
    // With no free node, undo cannot bring back even the first line. It reports this once and
    // leaves the step in place for another try.
    auto taken = FillPool();
    EXPECT_EQ(UndoChange(), UndoResult::Incomplete);
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    EXPECT_EQ(OutOfMemoryReports, 1);
    // Room for one line of one character: 16 bytes of a block taken.
    auto room = std::find_if(taken.begin(), taken.end(), [](auto t) { return t.second >= 32; });
    ASSERT_NE(room, taken.end());
    // Addresses count 8-byte units, so the part still held starts 2 further on and is 16 bytes
    // shorter.
    PoolFree(room->first, 16);
    *room = {room->first + 2, room->second - 16};
    // The freed room is enough for "a" only, so the undo stops again, this time part of the way
    // through.
    EXPECT_EQ(UndoChange(), UndoResult::Incomplete);
    EXPECT_EQ(Lines(), Lines_{"a"});
    for (auto [block, size] : taken)
        PoolFree(block, size);
    // Goes on from where the last attempt stopped and adds the three missing lines, with no second
    // "a".
    EXPECT_EQ(UndoChange(), UndoResult::Done);
    EXPECT_EQ(Lines(), (Lines_{"a", "b", "c", "d"}));
    EXPECT_EQ(CurrentBuffer.Modified, 0);
    // Redo replays both parts that went, the last first.
    EXPECT_EQ(RedoChange(), UndoResult::Done);
    EXPECT_EQ(Lines(), Lines_{"a"});
    EXPECT_EQ(RedoChange(), UndoResult::Done);
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    // Two redos are enough: the very first attempt restored nothing, so it left no part to replay.
    EXPECT_EQ(RedoChange(), UndoResult::Nothing);
}

TEST_F(UndoHistoryTest, ClosingAFileDropsItsHistory)
{
    Start({"a"});
    Step([] { At(1), InsertAfter("b"); });
    // Makes sure there is something to release, so that the zero after closing means the history
    // was dropped.
    EXPECT_GT(HistoryBytesInUse(), 0u);
    DeleteBuffer(CurrentBuffer.id);
    EXPECT_EQ(HistoryBytesInUse(), 0u);
}

} // namespace
