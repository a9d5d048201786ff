// Upper, Lower and Flip: the block around the cursor within each line's
// text, or the one character under the cursor; only ASCII letters change.
#include "marked_block.h"
#include "search_fixture.h"

namespace {

class CaseTest : public SearchFixture {};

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
        EXPECT_EQ(c.command(), 1);
        // A character that does not change leaves the line unchanged.
        EXPECT_EQ(LineDirty, std::string(c.after) != "aB\x82z");
        EXPECT_EQ(Text(), (std::vector<std::string>{c.after, "other"}));
        EXPECT_EQ(Col(), c.col);
    }
}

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
        At(c.cursorLine, c.cursorCol);
        TextDirty = false;
        EXPECT_EQ(c.command(), 1);
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(LineNo(), c.cursorLine);
        EXPECT_EQ(Col(), c.cursorCol);
        EXPECT_EQ(TextDirty, c.endLine > c.beginLine);
    }
}

TEST_F(CaseTest, ABlockInAnotherFileIsNotTheCursorsBlock)
{
    Lines({"abc"});
    MarkBlock(LineBlock, 1, 1, 1, BlockEndOfLine);
    BlockBufferId = CurrentBuffer.id + 100;
    At(1, 2);
    EXPECT_EQ(Upper(), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"aBc"}));
}

} // namespace
