// The search engine: where a search starts and stops, what each option lets
// through, and where the cursor ends up.
#include "marked_block.h"
#include "search/replace_run.h"
#include "search_fixture.h"

namespace {

class FindMatchTest : public SearchFixture {
  protected:
    // Error boxes give their screen back when closed: the box row as the
    // backend saw it at each key wait tells what was shown.
    bool BoxShown(const std::string& text)
    {
        for (const std::string& row : backend.seen)
            if (row.find(text) != std::string::npos)
                return true;
        return false;
    }
};

struct FindCase {
    const char* name;
    std::vector<std::string> lines;
    int32_t line; // cursor before
    int col;
    const char* pattern;
    const char* options;
    int offset;
    bool again;
    int32_t foundLine; // 0: not found, the cursor stays
    int foundCol;
};

const FindCase FindCases[] = {
    {"under the cursor is skipped", {"ab ab"}, 1, 1, "ab", "", 1, false, 1, 4},
    {"offset 0 takes it", {"ab ab"}, 1, 1, "ab", "", 0, false, 1, 1},
    {"global starts at line 1", {"ab", "x", "AB"}, 3, 3, "ab", "IG", 1, false, 1, 1},
    {"global repeat from the cursor", {"ab", "x", "AB"}, 1, 1, "ab", "IG", 1, true, 3, 1},
    {"case counts without I", {"AB", "ab"}, 1, 1, "ab", "G", 1, false, 2, 1},
    {"U ignores case like I", {"xx", "aB"}, 1, 1, "Ab", "u", 1, false, 2, 1},
    {"forwards across lines", {"x", "y", "z ab"}, 1, 1, "ab", "", 1, false, 3, 3},
    {"nothing after the cursor", {"ab x"}, 1, 2, "ab", "", 1, false, 0, 0},
    {"back: before the cursor only", {"ab ab ab"}, 1, 7, "ab", "b", 1, false, 1, 4},
    {"back: overlapping, rightmost", {"aaaa"}, 1, 5, "aa", "b", 1, false, 1, 3},
    {"back: ends before the cursor", {"aaaa"}, 1, 4, "aa", "b", 1, false, 1, 2},
    {"back: a line's last", {"ab ab", "x", "y"}, 3, 1, "ab", "b", 1, false, 1, 4},
    {"back global on the last line", {"x", "ab"}, 2, 1, "ab", "bg", 1, false, 2, 1},
    {"back from beyond the text", {"ab"}, 1, 40, "ab", "b", 1, false, 1, 1},
    {"whole word: not in words", {"xab", "ab_c", "ab,", "ab"}, 1, 1, "ab", "wg", 1, false, 3, 1},
    {"whole word: at the line end", {"xab", "ab"}, 1, 1, "ab", "w", 1, false, 2, 1},
    {"whole word backwards", {"ab, abc"}, 1, 8, "ab", "wb", 1, false, 1, 1},
    {"ends on the last line", {"abc", "xy ab"}, 1, 3, "ab", "", 1, false, 2, 4},
};

TEST_F(FindMatchTest, StartsStopsAndFiltersAsTheOptionsSay)
{
    for (const FindCase& c : FindCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        At(c.line, c.col);
        Pattern(c.pattern, c.options);
        LastSearchKind = FindSearch;
        const bool found = FindMatch(c.offset, c.again);
        EXPECT_EQ(found, c.foundLine != 0);
        EXPECT_EQ(LineNo(), found ? c.foundLine : c.line);
        EXPECT_EQ(Col(), found ? c.foundCol : c.col);
    }
}

TEST_F(FindMatchTest, AFoundStringIsColouredUntilTheWindowIsRedrawn)
{
    Settings.FoundColor = 0x4E;
    Lines({"one", "the fox jumps"});
    Pattern("fox");
    LastSearchKind = FindSearch;
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), 5);
    const int row = CurrentBuffer.cursorRow;
    EXPECT_EQ(WindowCell(4, row).attr, Settings.CursorLineColor);
    for (int col = 5; col <= 7; ++col) {
        EXPECT_EQ(WindowCell(col, row).ch, "fox"[col - 5]);
        EXPECT_EQ(WindowCell(col, row).attr, 0x4E) << col;
    }
    EXPECT_EQ(WindowCell(8, row).attr, Settings.CursorLineColor);
    EXPECT_FALSE(TextDirty);
    RefreshWindow(); // nothing changed: the highlight stays
    EXPECT_EQ(WindowCell(5, row).attr, 0x4E);
    TextDirty = true;
    RefreshWindow();
    EXPECT_EQ(WindowCell(5, row).attr, Settings.CursorLineColor);
}

TEST_F(FindMatchTest, NotFoundTellsOnceKeepsTheMessageAndBeepsWithSound)
{
    for (uint8_t sound : {uint8_t(1), uint8_t(0)}) {
        Settings.Sound = sound;
        backend.bells = 0;
        Lines({"abc", "def"});
        At(2, 2);
        Pattern("xyz", "g");
        LastSearchKind = FindSearch;
        KeepMessage = false;
        EXPECT_FALSE(FindMatch(1, false));
        EXPECT_EQ(StatusText().substr(0, 14), "xyz Not found.");
        EXPECT_TRUE(KeepMessage);
        EXPECT_EQ(backend.bells, sound);
        EXPECT_EQ(LineNo(), 2);
        EXPECT_EQ(Col(), 2);
    }
}

TEST_F(FindMatchTest, AReplaceRunSearchesQuietly)
{
    Lines({"abc", "def"});
    Pattern("xyz", "g");
    LastSearchKind = ReplaceSearch;
    const std::string status = StatusText();
    EXPECT_FALSE(FindMatch(0, false));
    EXPECT_EQ(StatusText(), status);
    EXPECT_FALSE(KeepMessage);
    Pattern("ef");
    EXPECT_TRUE(FindMatch(0, false));
    EXPECT_EQ(StatusText(), status);
    EXPECT_TRUE(TextDirty); // the refresh of the next turn draws it, uncoloured
}

TEST_F(FindMatchTest, UnsavedChangesOfTheCursorLineAreSearchedToo)
{
    Lines({"abc"});
    At(1, 4);
    InsChars(reinterpret_cast<const uint8_t*>(" new"), 4);
    SetColumn(1);
    Pattern("new");
    EXPECT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), 5);
    EXPECT_EQ(Text(), (std::vector<std::string>{"abc new"}));
}

TEST_F(FindMatchTest, WholeWordsFollowTheWordSetInForce)
{
    Lines({"name.ab here", "x ab.c"});
    Pattern("ab", "wg");
    LastSearchKind = FindSearch;
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(LineNo(), 1); // '.' separates words in the standard set
    EXPECT_EQ(Col(), 6);
    WordCharSet = &WordCharsFileName;
    At(1, 1);
    KeepMessage = false;
    EXPECT_FALSE(FindMatch(1, false)); // ".ab" and "ab." are inside file names
    EXPECT_EQ(LineNo(), 1);
}

TEST_F(FindMatchTest, TabsShownWidePutTheCursorOnTheDisplayColumn)
{
    Settings.TabsExpand = 1;
    CurrentBuffer.PhysicalTabWidth = 8;
    Lines({"x", "\tab \tab"});
    Pattern("ab", "g");
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 9);
    ASSERT_TRUE(FindMatch(1, true));
    EXPECT_EQ(Col(), 17);
    Settings.TabsExpand = 0;
    At(1, 1);
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), 2);
}

// A match that holds a tab covers every cell the tab is shown on: the
// cursor goes to its first cell, the highlight reaches its last, and the
// block option measures it so.
TEST_F(FindMatchTest, AMatchHoldingATabCoversTheCellsItIsShownOn)
{
    Settings.TabsExpand = 1;
    Settings.FoundColor = 0x4E;
    CurrentBuffer.PhysicalTabWidth = 8;
    Lines({"a\tbc"}); // the tab on columns 2..8, b on 9
    Pattern("\tb");
    LastSearchKind = FindSearch;
    ASSERT_TRUE(FindMatch(0, false));
    EXPECT_EQ(Col(), 2);
    EXPECT_EQ(FoundWidth, 8);
    const int row = CurrentBuffer.cursorRow;
    for (int col = 2; col <= 9; ++col)
        EXPECT_EQ(WindowCell(col, row).attr, 0x4E) << col;
    EXPECT_EQ(WindowCell(10, row).attr, Settings.CursorLineColor);

    // Inside a column block of columns 5..9 the tab sticks out on the left.
    BlockBufferId = CurrentBuffer.id;
    BlockKind = ColumnBlock;
    BlockBeginLine = BlockEndLine = 1;
    BlockBeginCol = 5;
    BlockEndCol = 10;
    Pattern("\tb", "lg");
    LastSearchKind = ReplaceSearch; // quietly
    EXPECT_FALSE(FindMatch(0, false));
    BlockBeginCol = 2;
    EXPECT_TRUE(FindMatch(0, false));
}

TEST_F(FindMatchTest, AMatchShownPastColumn512IsSkipped)
{
    Settings.TabsExpand = 1;
    CurrentBuffer.PhysicalTabWidth = 8;
    // 64 tabs reach column 512: an "ab" after them cannot be reached.
    Lines({"x", std::string(64, '\t') + "ab", "ab"});
    Pattern("ab");
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 1);
}

TEST_F(FindMatchTest, TheFoundStringAndFourColumnsStayInView)
{
    const int width = WindowWidth();
    Lines({std::string(size_t(width) + 20, 'x') + "needle"});
    Pattern("needle");
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), width + 21);
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, width - 10);
    EXPECT_EQ(CurrentBuffer.scrollOffset, Col() - (width - 10));
}

// ---- Ctrl-Break ---------------------------------------------------------------

TEST_F(FindMatchTest, InterruptedStopsAtTheNextLineButSearchesTheFirstWhole)
{
    Lines({"abc abc", "x", "abc"});
    Pattern("abc");
    LastSearchKind = FindSearch;
    Interrupted = 1;
    EXPECT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), 5);
    backend.watchedRow = 2;
    Keys("x<Esc>");
    EXPECT_FALSE(FindMatch(1, true));
    EXPECT_TRUE(BoxShown("INTERRUPTED - Press <Esc>"));
    EXPECT_TRUE(backend.keys.empty()); // the box waited for Esc
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 5);
    EXPECT_EQ(StatusText().find("Not found"), std::string::npos);
}

// ---- the block option ---------------------------------------------------------------

struct BlockCase {
    const char* name;
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
    const char* options;
    int32_t foundLine; // 0: not found
    int foundCol;
};

// Columns     1234567
const std::vector<std::string> BlockText = {
    "xab  ab", // ab at 2 and 6
    "  ab ab", // at 3 and 6
    "ab ab",   // at 1 and 4
    "ab",
};

const BlockCase BlockCases[] = {
    {"column block: sticking out is skipped", ColumnBlock, 1, 3, 3, 7, "lg", 2, 3},
    {"column block backwards", ColumnBlock, 1, 3, 3, 7, "lbg", 3, 4},
    {"column block: the right edge is its last column", ColumnBlock, 1, 5, 2, 8, "lg", 1, 6},
    {"column block: nothing fits", ColumnBlock, 1, 3, 1, 7, "lg", 0, 0},
    {"character block: from its begin", CharBlock, 1, 4, 2, 6, "lg", 1, 6},
    {"character block: up to its end column", CharBlock, 2, 7, 3, 4, "lg", 3, 1},
    {"character block: backwards from its end", CharBlock, 2, 7, 3, 5, "lbg", 3, 1},
    {"inclusive character block like the other", InclusiveCharBlock, 2, 7, 3, 5, "lbg", 3, 1},
    {"line block: every column", LineBlock, 2, 1, 3, BlockEndOfLine, "lg", 2, 3},
    {"line block: nothing outside its lines", LineBlock, 4, 1, 4, BlockEndOfLine, "lbg", 4, 1},
};

TEST_F(FindMatchTest, LocalSearchesOnlyInsideTheBlock)
{
    for (const BlockCase& c : BlockCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(BlockText);
        MarkBlock(c.kind, c.beginLine, c.beginCol, c.endLine, c.endCol);
        Pattern("ab", c.options);
        KeepMessage = false;
        const bool found = FindMatch(1, false);
        EXPECT_EQ(found, c.foundLine != 0);
        EXPECT_EQ(LineNo(), found ? c.foundLine : 1);
        EXPECT_EQ(Col(), found ? c.foundCol : 1);
    }
}

TEST_F(FindMatchTest, LocalRepeatsGoOnInsideTheBlock)
{
    Lines(BlockText);
    MarkBlock(ColumnBlock, 1, 3, 3, 7);
    Pattern("ab", "l");
    At(2, 3); // on an occurrence inside the block
    ASSERT_TRUE(FindMatch(1, true));
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 4);
    // Just past the block's columns: on from the next line's left limit.
    At(2, 7);
    ASSERT_TRUE(FindMatch(0, true));
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 4);
    // Backwards from before them: on from the line above, its whole part.
    Pattern("ab", "lb");
    At(3, 2);
    ASSERT_TRUE(FindMatch(0, true));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 3);
    // Before the block's columns forwards, or past them backwards: this
    // line's part is still to come.
    Pattern("ab", "l");
    At(2, 1);
    ASSERT_TRUE(FindMatch(0, true));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 3);
    Pattern("ab", "lb");
    At(2, 8);
    ASSERT_TRUE(FindMatch(0, true));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 3);
    // Past the block's last line there is nothing left.
    Pattern("ab", "l");
    At(3, 7);
    KeepMessage = false;
    EXPECT_FALSE(FindMatch(0, true));
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 7);
    EXPECT_TRUE(KeepMessage);
}

TEST_F(FindMatchTest, LocalFailuresTellWhy)
{
    backend.watchedRow = 2;
    Lines({"ab", "ab", "ab"});
    Pattern("ab", "l");
    Keys("<Esc>");
    EXPECT_FALSE(FindMatch(1, false));
    EXPECT_TRUE(BoxShown("Block not marked - Press <Esc>"));
    EXPECT_TRUE(backend.keys.empty());

    MarkBlock(LineBlock, 2, 1, 2, BlockEndOfLine);
    Keys("<Esc>");
    At(3, 2);
    EXPECT_FALSE(FindMatch(1, true));
    EXPECT_TRUE(BoxShown("Cursor not in block - Press <Esc>"));
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_EQ(LineNo(), 3);
    EXPECT_EQ(Col(), 2);

    // A first search from outside the block starts at its first line.
    EXPECT_TRUE(FindMatch(1, false));
    EXPECT_EQ(LineNo(), 2);
    // A block of another file is no block here.
    BlockBufferId = CurrentBuffer.id + 100;
    Keys("<Esc>");
    EXPECT_FALSE(FindMatch(1, false));
    EXPECT_TRUE(backend.keys.empty());
}

} // namespace

// The search under utf8: it sees characters, in the columns they take.
namespace {

class Utf8Search : public SearchFixture {
  protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
};

struct Utf8FindCase {
    const char* name;
    std::vector<std::string> lines;
    int col; // cursor before, on line 1
    const char* pattern;
    const char* options;
    int32_t foundLine; // 0: not found
    int foundCol;
    int foundWidth;
};

const Utf8FindCase Utf8FindCases[] = {
    {"I: the capital accent matches",
     {"x", "une \xC3\x89"
           "COLE"},
     1,
     "\xC3\xA9"
     "cole",
     "i",
     2,
     5,
     5},
    {"I: the small accent matches",
     {"x", "l'\xC3\xA9"
           "cole"},
     1,
     "\xC3\x89"
     "COLE",
     "i",
     2,
     3,
     5},
    {"without I the case counts",
     {"\xC3\x89"
      "COLE",
      "\xC3\xA9"
      "cole"},
     1,
     "\xC3\xA9"
     "cole",
     "",
     2,
     1,
     5},
    {"I: the Kelvin sign is a k",
     {"\xE2\x84\xAA"
      "m"},
     1,
     "km",
     "ig",
     1,
     1,
     2},
    {"I: Greek", {"x \xCE\xA3\xCE\xA9\xCE\xA3"}, 1, "\xCF\x83\xCF\x89\xCF\x82", "i", 1, 3, 3},
    {"columns after wide characters", {"\xE6\x97\xA5\xE6\x9C\xAC ab"}, 1, "ab", "", 1, 6, 2},
    {"a wide match is two columns each",
     {"ab \xE6\x97\xA5\xE6\x9C\xAC"},
     1,
     "\xE6\x97\xA5\xE6\x9C\xAC",
     "",
     1,
     4,
     4},
    {"the character under the cursor is skipped whole",
     {"\xE6\x97\xA5\xE6\x97\xA5"},
     1,
     "\xE6\x97\xA5",
     "",
     1,
     3,
     2},
    {"a character is not matched without its mark", {"e\xCC\x81 e"}, 1, "e", "g", 1, 3, 1},
    {"nor a mark without its character", {"e\xCC\x81"}, 1, "\xCC\x81", "g", 0, 0, 0},
    {"W: letters of every script are word characters",
     {"\xC3\xA9t\xC3\xA9", "x\xC3\xA9t", "\xC3\xA9t!"},
     1,
     "\xC3\xA9t",
     "wg",
     3,
     1,
     2},
    {"W: a bad byte is no word character",
     {"\xE9"
      "ab"},
     1,
     "ab",
     "wg",
     1,
     2,
     2},
    {"after a bad byte", {"\xE6\xC3\xA9"}, 1, "\xC3\xA9", "g", 1, 2, 1},
};

TEST_F(Utf8Search, TheSearchSeesCharacters)
{
    for (const Utf8FindCase& c : Utf8FindCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        At(1, c.col);
        Pattern(c.pattern, c.options);
        LastSearchKind = FindSearch;
        const bool found = FindMatch(1, false);
        EXPECT_EQ(found, c.foundLine != 0);
        if (!found)
            continue;
        EXPECT_EQ(LineNo(), c.foundLine);
        EXPECT_EQ(Col(), c.foundCol);
        EXPECT_EQ(FoundWidth, c.foundWidth);
    }
}

// The folded pattern is kept from one search to the next; another of the
// same length is folded anew.
TEST_F(Utf8Search, EachIgnoreCaseSearchFoldsItsOwnPattern)
{
    Lines({"\xC3\x89", "\xC3\x9C"});                               // É, Ü
    const char* patterns[] = {"\xC3\xA9", "\xC3\xBC", "\xC3\xA9"}; // é, ü, é
    const int32_t foundLines[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        At(1, 1);
        Pattern(patterns[i], "ig");
        LastSearchKind = FindSearch;
        ASSERT_TRUE(FindMatch(1, false));
        EXPECT_EQ(LineNo(), foundLines[i]);
    }
}

// Ignoring case, the scan takes long lines sixteen bytes at a time: a match
// is found at any place, whether the pattern's letters are ASCII, have a
// form beyond ASCII (the Kelvin sign for k), or are beyond ASCII themselves.
TEST_F(Utf8Search, IgnoringCaseFindsAMatchAnywhereInALongLine)
{
    struct Case {
        const char* text;
        const char* pattern;
        int width;
    };
    const Case cases[] = {
        {"FoX", "fox", 3},
        {"\xE2\x84\xAAm", "km", 2},
        // The same for a letter after the first: an ASCII pattern is not
        // always matched by ASCII alone.
        {"m\xE2\x84\xAA", "MK", 2},
        {"\xC5\xBFt", "ST", 2},
        {"\xC3\x89"
         "cole",
         "\xC3\xA9"
         "COLE",
         5},
    };
    for (const Case& c : cases) {
        for (int at = 0; at <= 40; ++at) {
            SCOPED_TRACE(std::string(c.pattern) + " after " + std::to_string(at));
            FreshFile();
            Lines({std::string(size_t(at), 'x') + "." + c.text + std::string(20, 'y')});
            At(1, 1);
            Pattern(c.pattern, "ig");
            LastSearchKind = FindSearch;
            ASSERT_TRUE(FindMatch(1, false));
            EXPECT_EQ(Col(), at + 2);
            EXPECT_EQ(FoundWidth, c.width);
        }
    }
}

TEST_F(Utf8Search, ReplacingCharactersOfOtherWidthsKeepsTheRestOfTheLine)
{
    struct Case {
        std::string line;
        const char* pattern;
        const char* replacement;
        std::string result;
    };
    const Case cases[] = {
        {"a\xE6\x97\xA5z", "\xE6\x97\xA5", "x", "axz"},
        {"axz", "x", "\xE6\x97\xA5", "a\xE6\x97\xA5z"},
        {"\xC3\x89"
         "cole \xC3\xA9"
         "cole",
         "\xC3\xA9"
         "cole",
         "\xE5\xAD\xA6\xE6\xA0\xA1", "\xE5\xAD\xA6\xE6\xA0\xA1 \xE5\xAD\xA6\xE6\xA0\xA1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FreshFile();
        Lines({c.line});
        Pattern(c.pattern, "ign");
        std::strcpy(ReplaceString, c.replacement);
        ReplaceLength = int(std::strlen(c.replacement));
        LastSearchKind = ReplaceSearch;
        ReplaceRun(false);
        EXPECT_EQ(Text(), std::vector<std::string>{c.result});
    }
}

} // namespace
