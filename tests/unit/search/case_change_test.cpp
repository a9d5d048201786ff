// Upper, Lower and Flip: the block around the cursor within each line's
// text, or the one character under the cursor; only ASCII letters change.
#include "marked_block.h"
#include "search_fixture.h"

namespace {

class CaseTest : public SearchFixture {};

// Columns count from 1, so in this four-byte line column 3 is the byte \x82 and column 9 lies past
// the end.
struct CharCase {
    const char* name;
    int16_t (*command)();
    int col;
    const char* after;
};

// The line is "aB\x82z".
const CharCase CharCases[] = {
    {"upper a letter", Upper, 1, "AB\x82z"},
    {"upper an upper one", Upper, 2, "aB\x82z"},
    {"lower", Lower, 2, "ab\x82z"},
    {"flip to upper", Flip, 4, "aB\x82Z"},
    {"flip to lower", Flip, 2, "ab\x82z"},
    {"a byte above 127 stays", Flip, 3, "aB\x82z"},
    {"beyond the line end nothing", Flip, 9, "aB\x82z"},
};

TEST_F(CaseTest, OutsideTheBlockOnlyTheCharacterUnderTheCursor)
{
    for (const CharCase& c : CharCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines({"aB\x82z", "other"});
        MarkBlock(LineBlock, 2, 1, 2, BlockEndOfLine);
        At(1, c.col);
        // The result is 1 even when nothing changes, as for column 9 or the byte above 127.
        EXPECT_EQ(c.command(), 1);
        // A character that does not change leaves the line unchanged.
        EXPECT_EQ(LineDirty, std::string(c.after) != "aB\x82z");
        EXPECT_EQ(Text(), (std::vector<std::string>{c.after, "other"}));
        EXPECT_EQ(Col(), c.col);
    }
}

// The end column is the first one left alone, for the inclusive kind too: columns 1 to 3 turn
// "abc" into "ABc".
struct BlockCase {
    const char* name;
    int16_t (*command)();
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
    int32_t cursorLine;
    int cursorCol;
    std::vector<std::string> after;
};

const std::vector<std::string> Before = {"abc def", "gh", "Ijk LMN"};

const BlockCase BlockCases[] = {
    {"a column block, short lines within their text",
     Upper,
     ColumnBlock,
     1,
     2,
     3,
     5,
     2,
     2,
     {"aBC def", "gH", "IJK LMN"}},
    {"a character block", Flip, CharBlock, 1, 5, 3, 4, 3, 2, {"abc DEF", "GH", "iJK LMN"}},
    {"a line block", Lower, LineBlock, 3, 1, 3, BlockEndOfLine, 3, 7, {"abc def", "gh", "ijk lmn"}},
    {"an inclusive block ends where its end column says",
     Upper,
     InclusiveCharBlock,
     1,
     1,
     1,
     3,
     1,
     2,
     {"ABc def", "gh", "Ijk LMN"}},
};

TEST_F(CaseTest, InsideTheBlockTheWholeBlock)
{
    for (const BlockCase& c : BlockCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(Before);
        MarkBlock(c.kind, c.beginLine, c.beginCol, c.endLine, c.endCol);
        // Each case puts the cursor inside its block, since from outside only one character would
        // change.
        At(c.cursorLine, c.cursorCol);
        // Cleared after the setup, so the check below sees only what the command itself sets.
        TextDirty = false;
        EXPECT_EQ(c.command(), 1);
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(LineNo(), c.cursorLine);
        EXPECT_EQ(Col(), c.cursorCol);
        // A block of several lines sets TextDirty; one that lies on the cursor's line alone leaves
        // it clear.
        EXPECT_EQ(TextDirty, c.endLine > c.beginLine);
    }
}

TEST_F(CaseTest, ABlockInAnotherFileIsNotTheCursorsBlock)
{
    Lines({"abc"});
    MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
    // The marked lines and columns still cover the cursor, and only the buffer id differs. Were
    // the id ignored, the whole line would become "ABC".
    BlockBufferId = CurrentBuffer.id + 100;
    At(1, 2);
    EXPECT_EQ(Upper(), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"aBc"}));
}

} // namespace

namespace {

class Utf8CaseTest : public SearchFixture {
  protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
};

// Under utf8 every letter that has a case changes; a character keeps its
// marks; bad bytes and letters without a simple mapping stay.
TEST_F(Utf8CaseTest, EveryCasedLetterOfTheBlockChanges)
{
    struct Case {
        int16_t (*command)();
        std::string line;
        std::string after;
    };
    // The literals are split after \x89 and \xA9 because a hex escape would take the following C
    // or c as another digit. ß stays because its full capital form is two letters.
    const Case cases[] = {
        {Upper, "\xC3\xA9lan \xC3\x9F \xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
         "\xC3\x89LAN \xC3\x9F \xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91"},
        {Lower,
         "\xC3\x89"
         "COLE \xD0\x96",
         "\xC3\xA9"
         "cole \xD0\xB6"},
        {Flip, "E\xCC\x81t\xC3\xA9 \xE6\x97\xA5\xE9", "e\xCC\x81T\xC3\x89 \xE6\x97\xA5\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FreshFile();
        Lines({c.line});
        MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
        EXPECT_EQ(c.command(), 1);
        EXPECT_EQ(Text(), std::vector<std::string>{c.after});
    }
}

TEST_F(Utf8CaseTest, OutsideTheBlockTheCharacterUnderTheCursor)
{
    FreshFile();
    Lines({"a\xE6\x97\xA5\xC3\xA9z"});
    At(1, 4); // é, after the two columns of 日
    EXPECT_EQ(Upper(), 1);
    // Column 4 is not byte 4, which is the last byte of 日; é starts at byte 5.
    EXPECT_EQ(Text(), std::vector<std::string>{"a\xE6\x97\xA5\xC3\x89z"});
}

} // namespace
