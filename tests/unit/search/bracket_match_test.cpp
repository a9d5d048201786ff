// MatchBracket: the partner of the bracket under the cursor, the next
// bracket when the cursor is on none, and the way back when none matches.
#include "search_fixture.h"

namespace {

class BracketMatchTest : public SearchFixture {};

struct MatchCase {
    const char* name;
    std::vector<std::string> lines;
    int32_t line; // the cursor before
    int col;
    int16_t result;
    int32_t endLine; // and after
    int endCol;
};

const MatchCase MatchCases[] = {
    {"opening to the outer partner", {"a(b(x)d)e"}, 1, 2, 1, 1, 8},
    {"closing back to the outer partner", {"a(b(x)d)e"}, 1, 8, 1, 1, 2},
    {"inner pair", {"a(b(x)d)e"}, 1, 4, 1, 1, 6},
    {"over an empty line", {"x ( y", "", "  z )"}, 1, 3, 1, 3, 5},
    {"backwards over an empty line", {"x { y", "", "  z }"}, 3, 5, 1, 1, 3},
    {"other kinds do not count", {"( ] [ )"}, 1, 1, 1, 1, 7},
    {"off a bracket it only moves to the next", {"ab", "  [ ]"}, 1, 1, 0, 2, 3},
    {"beyond the line end it looks from the next line", {"ab", "(x)"}, 1, 9, 0, 2, 1},
    {"no bracket at all stays put", {"abc", "def"}, 1, 2, 0, 1, 2},
};

TEST_F(BracketMatchTest, FindsThePartnerOrTheNextBracket)
{
    for (const MatchCase& c : MatchCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        At(c.line, c.col);
        EXPECT_EQ(MatchBracket(), c.result);
        EXPECT_EQ(LineNo(), c.endLine);
        EXPECT_EQ(Col(), c.endCol);
        EXPECT_TRUE(backend.keys.empty()); // no error box waited
    }
}

// Under utf8 a bracket is the character itself: Ĩ (U+0128) and ĩ (U+0129)
// are letters, whatever their low bytes, and a wide character counts two
// columns.
TEST_F(BracketMatchTest, Utf8BracketsAreCharactersInTheirColumns)
{
    const MatchCase cases[] = {
        {"letters are no brackets", {"(\xC4\xA8)"}, 1, 1, 1, 1, 3},
        {"back over a letter", {"(\xC4\xA9)"}, 1, 3, 1, 1, 1},
        {"after wide characters", {"a\xE6\x97\xA5(x\xE6\x9C\xAC)"}, 1, 4, 1, 1, 8},
        {"off a bracket to the next", {"\xE6\x97\xA5\xC4\xA9[x]"}, 1, 1, 0, 1, 4},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Settings.Encoding = EncodingUtf8;
        Lines(c.lines);
        At(c.line, c.col);
        EXPECT_EQ(MatchBracket(), c.result);
        EXPECT_EQ(LineNo(), c.endLine);
        EXPECT_EQ(Col(), c.endCol);
        EXPECT_TRUE(backend.keys.empty());
    }
}

struct UnmatchedCase {
    const char* name;
    std::vector<std::string> lines;
    int32_t line;
    int col;
};

const UnmatchedCase UnmatchedCases[] = {
    {"opening without a closing one", {"{ (", "", "}"}, 1, 3},
    {"closing without an opening one", {"a", "b)"}, 2, 2},
    {"nested opening left open", {"((x)"}, 1, 1},
};

TEST_F(BracketMatchTest, NoPartnerShowsTheBoxAndGoesBack)
{
    for (const UnmatchedCase& c : UnmatchedCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        At(c.line, c.col);
        CurrentBuffer.cursorRow = int(c.line);
        Keys("x<Esc>");
        EXPECT_EQ(MatchBracket(), 0);
        EXPECT_TRUE(backend.keys.empty()); // the box waited for Esc
        EXPECT_EQ(LineNo(), c.line);
        EXPECT_EQ(Col(), c.col);
        EXPECT_EQ(CurrentBuffer.cursorRow, int(c.line));
    }
}

TEST_F(BracketMatchTest, AScrolledSearchComesBackToTheSameRow)
{
    std::vector<std::string> lines{"("};
    for (int i = 0; i < 30; ++i)
        lines.push_back("text");
    Lines(lines);
    Keys("<Esc>");
    EXPECT_EQ(MatchBracket(), 0);
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(CurrentBuffer.cursorRow, 1);
}

} // namespace
