// Replace runs driven in-process: counts, the line limit, a failed commit,
// Ctrl-Break, and where the cursor is left.
#include "search/replace_run.h"
#include "search_fixture.h"

namespace {

class ReplaceRunTest : public SearchFixture {
  protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        LastSearchKind = ReplaceSearch;
    }

    void Replacement(const char* text)
    {
        std::strcpy(ReplaceString, text);
        ReplaceLength = int(std::strlen(text));
    }
};

struct LimitCase {
    const char* options;
    int16_t result;
    const char* line; // afterwards
    int col;          // the cursor afterwards
};

const LimitCase LimitCases[] = {
    {"3", 1, "X X X ab ab", 6},      // stops after the third, just after it
    {"0", 1, "X ab ab ab ab", 2},    // a count of 0 still makes one
    {"n", 1, "X X X X X", 1},        // all, then back where the run started
    {"99999999", 1, "X X X X X", 1}, // a count larger than the matches
    {"40000n", 1, "X X X X X", 1},   // a count past 16 bits is no negative count
};

TEST_F(ReplaceRunTest, ACountEndsTheRunAndTurnsPromptingOff)
{
    for (const LimitCase& c : LimitCases) {
        SCOPED_TRACE(c.options);
        FreshFile();
        Lines({"ab ab ab ab ab"});
        Pattern("ab", c.options);
        Replacement("X");
        EXPECT_EQ(ReplaceRun(false), c.result);
        EXPECT_EQ(Text(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(Col(), c.col);
        EXPECT_TRUE(backend.keys.empty());
    }
}

TEST_F(ReplaceRunTest, NothingFoundStillTellsTheCount)
{
    Lines({"abc"});
    Pattern("zz", "n");
    Replacement("y");
    KeepMessage = false;
    EXPECT_EQ(ReplaceRun(false), 0);
    EXPECT_EQ(StatusText().substr(0, 15), "0 changes made.");
    EXPECT_TRUE(KeepMessage);
    EXPECT_TRUE(TextDirty);
    EXPECT_EQ(CurrentBuffer.Modified, 0);
}

TEST_F(ReplaceRunTest, AFullLineLosesItsEndAndTheRunGoesOnBelow)
{
    Lines({std::string(510, 'x') + "ab", "ab"});
    Pattern("ab", "n");
    Replacement("xyz");
    At(1, 500);
    EXPECT_EQ(ReplaceRun(false), 1);
    const std::vector<std::string> text = Text();
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].size(), 512u);
    EXPECT_EQ(text[0].substr(508), "xxxz");
    EXPECT_EQ(text[1], "xyz"); // column 512 moved the run to the next line
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 500);
    EXPECT_EQ(StatusText().substr(0, 15), "2 changes made.");
}

TEST_F(ReplaceRunTest, CtrlBreakEndsTheRunWithTheCountSoFar)
{
    Lines({"ab ab", "ab", "ab"});
    Pattern("ab", "n");
    Replacement("X");
    backend.watchedRow = StatusScreenRow();
    Interrupted = 1;
    Keys("<Esc>");
    EXPECT_EQ(ReplaceRun(false), 1);
    ASSERT_EQ(backend.seen.size(), 1u); // the INTERRUPTED box waited once
    EXPECT_NE(backend.seen[0].find("Changing..."), std::string::npos);
    // The first line is always searched whole.
    EXPECT_EQ(Text(), (std::vector<std::string>{"X X", "ab", "ab"}));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(StatusText().substr(0, 15), "2 changes made.");
}

TEST_F(ReplaceRunTest, AFailedCommitEndsTheRunAndKeepsTheChange)
{
    Lines({"a", "a"});
    Pattern("a", "n");
    Replacement("abcdefghijklmnopqrstuvwxyz");
    // Nothing left for a longer line.
    while (PoolAlloc(8) != NullAddr) {
    }
    Keys("<Esc>"); // for "Out of memory"
    EXPECT_EQ(ReplaceRun(false), 0);
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_TRUE(LineDirty);
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 27);
    EXPECT_EQ(StatusText().substr(0, 15), "0 changes made.");
}

TEST_F(ReplaceRunTest, ARepeatStartsAtTheCharacterUnderTheCursor)
{
    Lines({"ab ab"});
    Pattern("ab", "1");
    Replacement("X");
    At(1, 5); // inside the second occurrence: none starts here or later
    EXPECT_EQ(ReplaceRun(true), 0);
    EXPECT_EQ(Col(), 5);
    SetColumn(4);
    EXPECT_EQ(ReplaceRun(true), 1);
    SetColumn(1);
    EXPECT_EQ(ReplaceRun(true), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"X X"}));
}

// A column block replaced line by line: the continuation after each
// replacement reaches every line of the block, also where it moves to the
// line above (from column 1) or below (from column 512), and stops at the
// block's edge without a word.
struct ColumnBlockCase {
    const char* name;
    const char* options;
    std::string prefix; // of every line, before the block's "ab"
    int32_t cursorLine;
    int cursorCol;
    const char* replacement;
};

const ColumnBlockCase ColumnBlockCases[] = {
    {"BackFromColumn1", "lbn", "", 4, 3, "X"},
    {"OnFromColumn1", "ln", "", 2, 1, "XYZ"},
    {"OnToColumn512", "ln", std::string(508, 'y'), 2, 1, "WXYZ"},
    {"BackFromColumn512", "lbn", std::string(508, 'y'), 4, 512, "WXYZ"},
};

TEST_F(ReplaceRunTest, InAColumnBlockEveryLineIsReplaced)
{
    for (const ColumnBlockCase& c : ColumnBlockCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        const std::string line = c.prefix + "ab";
        Lines({line, line, line, line, line});
        const int col = int(c.prefix.size()) + 1;
        BlockBufferId = CurrentBuffer.id;
        BlockKind = ColumnBlock;
        BlockBeginLine = 2;
        BlockBeginCol = col;
        BlockEndLine = 4;
        BlockEndCol = col + 2;
        Pattern("ab", c.options);
        Replacement(c.replacement);
        At(c.cursorLine, c.cursorCol);
        Keys("<Esc>"); // for an error box, which must not come
        EXPECT_EQ(ReplaceRun(false), 1);
        EXPECT_EQ(backend.keys.size(), 1u);
        backend.keys.clear();
        const std::string replaced = (c.prefix + c.replacement).substr(0, MaxLineLength);
        EXPECT_EQ(Text(), (std::vector<std::string>{line, replaced, replaced, replaced, line}));
        EXPECT_EQ(StatusText().substr(0, 16), "3 changes made. ");
    }
}

// A character block round the replaced word keeps it, alike under either
// encoding: the replacement's characters take the word's places, so marks
// at them stay; what the word has more goes from its start, what the
// replacement has more comes after it.
TEST_F(ReplaceRunTest, ABlockRoundAReplacedWordStillHoldsIt)
{
    struct Case {
        const char* replacement;
        const char* line;
        int beginCol, insideCol, endCol;
    };
    const Case cases[] = {
        {"cat", "one cat two", 5, 6, 8},
        {"wolf", "one wolf two", 5, 6, 9},
        {"ox", "one ox two", 5, 5, 7},
    };
    for (uint8_t encoding : {EncodingCp437, EncodingUtf8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.replacement) + (encoding == EncodingUtf8 ? " utf8" : ""));
            FreshFile();
            Settings.Encoding = encoding;
            Lines({"one fox two"});
            BlockBufferId = CurrentBuffer.id;
            BlockKind = CharBlock;
            BlockBeginLine = BlockEndLine = AnchorLine = 1;
            BlockBeginCol = 5; // the f
            AnchorCol = 6;     // the o
            BlockEndCol = 8;   // just after the x
            Pattern("fox", "gn");
            Replacement(c.replacement);
            EXPECT_EQ(ReplaceRun(false), 1);
            EXPECT_EQ(Text(), (std::vector<std::string>{c.line}));
            EXPECT_EQ((std::vector<int>{BlockBeginCol, AnchorCol, BlockEndCol}),
                      (std::vector<int>{c.beginCol, c.insideCol, c.endCol}));
        }
    }
}

// The search reads the stored line, where a tab is one character; the
// replacement takes every column the match is shown on.
struct TabCase {
    const char* name;
    uint8_t tabsExpand;
    const char* line;
    const char* pattern;
    const char* replacement;
    const char* result;
};

const TabCase TabCases[] = {
    {"TabInside", 1, "ab\tcd", "b\tc", "WXYZ", "aWXYZd"},
    {"TabFirst", 1, "a\tbc", "\tb", "X", "aXc"},
    {"TabLast", 1, "ab\tc", "b\t", "X", "aXc"},
    {"TwoTabs", 1, "\t\tx\ty", "\tx\t", "-", "        -y"},
    {"TabsNotExpanded", 0, "ab\tcd", "b\tc", "WXYZ", "aWXYZd"},
    // A tab in the replacement goes in as the blanks it shows, where the
    // run goes on after them: as one column it left the cursor inside them,
    // and the run found its own tab again and again.
    {"TabInTheReplacement", 1, "\t", "\t", "\tX", "        X"},
    {"TabForATab", 1, "\tb", "\t", "\t", "        b"},
    {"TabAfterText", 1, "ab", "b", "\tc", "a       c"},
    {"TabLastStripped", 1, "\t", "\t", "X\t", "X"},
    {"TabInTheReplacementNotExpanded", 0, "\t", "\t", "\tX", "\tX"},
};

TEST_F(ReplaceRunTest, AMatchHoldingATabIsReplacedWhole)
{
    for (const TabCase& c : TabCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Settings.TabsExpand = c.tabsExpand;
        CurrentBuffer.PhysicalTabWidth = 8;
        Lines({c.line});
        Pattern(c.pattern, "n");
        Replacement(c.replacement);
        EXPECT_EQ(ReplaceRun(false), 1);
        EXPECT_EQ(Text(), (std::vector<std::string>{c.result}));
        EXPECT_EQ(StatusText().substr(0, 16), "1 changes made. ");
    }
}

// A run that reaches the file's first line at column 1 going back, or its
// last line at column 512 going on, has nothing left to search: like a run
// whose search finds nothing more, it gives the cursor back where it began.
TEST_F(ReplaceRunTest, ARunEndingAtTheFilesEdgeReturnsTheCursor)
{
    struct Case {
        const char* options;
        std::vector<std::string> lines;
        int32_t line; // the cursor when the run starts
        int col;
        std::vector<std::string> after;
    };
    const std::string full = std::string(508, 'y');
    const Case cases[] = {
        {"bn", {"ab", "x ab"}, 2, 5, {"WXYZ", "x WXYZ"}},
        {"n", {"x ab", full + "ab"}, 1, 1, {"x WXYZ", full + "WXYZ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        FreshFile();
        Lines(c.lines);
        Pattern("ab", c.options);
        Replacement("WXYZ");
        At(c.line, c.col);
        EXPECT_EQ(ReplaceRun(false), 1);
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(LineNo(), c.line);
        EXPECT_EQ(Col(), c.col);
    }
}

} // namespace
