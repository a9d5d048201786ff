// Return, splitting and joining lines, line insertion and deletion,
// aligning and centring.

#include "edit_fixture.h"
#include "text/block_marks.h"

namespace {

using Lines_t = std::vector<std::string>;
using LineEditTest = EditTest;

// One press of Return: four settings, the text and cursor before it, and the text and cursor after
// it.
struct ReturnCase {
    const char* name;
    uint8_t insert;
    uint8_t autoIndent;
    uint8_t cMode;
    uint8_t fromAbove;
    Lines_t before;
    int32_t line;
    int col;
    Lines_t after; // committed, so trailing blanks are gone
    int32_t lineAfter;
    int colAfter;
    const char* cursorLine; // the new cursor line before its commit
};

class ReturnTest : public EditTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, StartsTheNewLineWhereTheRulesSay)
{
    const ReturnCase& c = GetParam();
    Settings.InsertMode = c.insert;
    Settings.AutoIndent = c.autoIndent;
    Settings.IndentFromAbove = c.fromAbove;
    Open(c.before);
    CurrentBuffer.CMode = c.cMode;
    CurrentBuffer.CursorTabWidth = 4;
    At(c.line, c.col);
    EXPECT_EQ(Return(), 1);
    // Must be read before Lines(), which commits the cursor line and drops its trailing blanks.
    // The indentation of a new line without text can be seen only here.
    EXPECT_EQ(Line(), c.cursorLine);
    EXPECT_EQ(LineNo(), c.lineAfter);
    EXPECT_EQ(Col(), c.colAfter);
    EXPECT_EQ(Lines(), c.after);
}

// With a tab width of 4, a line indented by 4 that ends in "{" puts the cursor in column 4 + 4 + 1
// = 9. In "  a { b }" the cursor is left of the brace, so the new line gets the plain indentation
// of 2. From column 2 of "    abc" the whole text goes down with its indentation and an empty line
// stays behind. The case with the brace on a line above has AutoIndent off, so C mode indents by
// itself.
const ReturnCase ReturnCases[] = {
    {"SplitsAtTheCursor", 1, 0, 0, 0, {"abcdef"}, 1, 4, {"abc", "def"}, 2, 1, "def"},
    {"AutoIndentIndentsTheSplitText",
     1,
     1,
     0,
     0,
     {"    abc def"},
     1,
     9,
     {"    abc", "    def"},
     2,
     5,
     "    def"},
    {"LeftOfTheIndentationSplitsAtIt",
     1,
     1,
     0,
     0,
     {"    abc"},
     1,
     2,
     {"", "    abc"},
     2,
     5,
     "    abc"},
    {"CModeIndentsAfterAnOpeningBrace",
     1,
     1,
     1,
     0,
     {"    if (x) {"},
     1,
     13,
     {"    if (x) {", ""},
     2,
     9,
     "        "},
    {"CModeBraceBeforeTheCursorOnly",
     1,
     1,
     1,
     0,
     {"  a { b }"},
     1,
     5,
     {"  a", "  { b }"},
     2,
     3,
     "  { b }"},
    {"CModeClosingBraceAddsNoIndent", 1, 1, 1, 0, {"    }"}, 1, 6, {"    }", ""}, 2, 5, "    "},
    {"CModeFindsTheBraceOnALineAbove",
     1,
     0,
     1,
     0,
     {"int f() {", ""},
     2,
     1,
     {"int f() {", "", ""},
     3,
     5,
     "    "},
    {"OvertypeGoesDownToTheIndentation",
     0,
     1,
     0,
     0,
     {"abc", "  def"},
     1,
     2,
     {"abc", "  def"},
     2,
     3,
     "  def"},
    {"OvertypeOnTheLastLineAddsALine", 0, 0, 0, 0, {"abc"}, 1, 2, {"abc", ""}, 2, 1, ""},
    {"ABlankLineTakesNoIndent", 1, 1, 0, 0, {"    abc", ""}, 2, 1, {"    abc", "", ""}, 3, 1, ""},
    {"IndentFromAboveOnABlankLine",
     1,
     1,
     0,
     1,
     {"    abc", ""},
     2,
     1,
     {"    abc", "", ""},
     3,
     5,
     "    "},
};

INSTANTIATE_TEST_SUITE_P(Rules, ReturnTest, ::testing::ValuesIn(ReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditTest, EnterKeepsLineNeverSplits)
{
    Settings.EnterKeepsLine = 1;
    Open({"abc", "def"});
    At(1, 2);
    Return();
    EXPECT_EQ(Lines(), (Lines_t{"abc", "def"}));
    EXPECT_EQ(LineNo(), 2);
}

TEST_F(LineEditTest, ACBraceTypedAfterReturnLinesUpWithTheOpeningLine)
{
    Settings.AutoIndent = 1;
    Open({"    if (x) {"});
    CurrentBuffer.CMode = 1;
    CurrentBuffer.CursorTabWidth = 4;
    At(1, 13);
    Return();
    // Return has left eight blanks with the cursor in column 9. The brace goes back one tab stop
    // of 4 and lands in column 5, below the "if".
    Type("}");
    EXPECT_EQ(Line(), "    }");
}

TEST_F(LineEditTest, JoinLineMovesOnlyWhatFits)
{
    Open({std::string(500, 'a'), std::string(30, 'b')});
    At(1, 7);
    EXPECT_EQ(JoinLine(), 1);
    Lines_t lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(500, 'a') + std::string(12, 'b'));
    EXPECT_EQ(lines[1], std::string(18, 'b'));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 7);
    EXPECT_EQ(JoinLine(), 0); // full now
}

TEST_F(LineEditTest, JoinLineKeepsThePaddingUpToTheCursor)
{
    Open({"ab", "cd", "ef"});
    // The cursor is two columns beyond ab. Those two columns become blanks, so the joined text
    // starts at the cursor.
    At(1, 5);
    EXPECT_EQ(JoinLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"ab  cd", "ef"}));
    At(2, 1);
    EXPECT_EQ(JoinLine(), 0); // nothing below the last line
}

TEST_F(LineEditTest, JoinLineCarriesACharacterBlockUp)
{
    Open({"abc", "defgh", "x"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = CharBlock;
    BlockBeginLine = 2;
    BlockBeginCol = 2;
    BlockEndLine = 2;
    BlockEndCol = 4;
    At(1, 1);
    JoinLine();
    EXPECT_EQ(BlockBeginLine, 1);
    EXPECT_EQ(BlockBeginCol, 5);
    EXPECT_EQ(BlockEndLine, 1);
    EXPECT_EQ(BlockEndCol, 7);
    EXPECT_TRUE(BlockValid);
}

struct PartialJoinMarks {
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol;
    int32_t beginLineAfter;
    int beginColAfter;
    int32_t endLineAfter;
    int endColAfter;
};

class PartialJoinTest : public EditTest, public ::testing::WithParamInterface<PartialJoinMarks> {};

// 500 + 30 characters: 12 go up, 18 stay, and no line goes away.
TEST_P(PartialJoinTest, MarksFollowTheTextThatMovedOrStayed)
{
    const PartialJoinMarks& c = GetParam();
    Open({std::string(500, 'a'), std::string(30, 'b'), "c", "d"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = c.kind;
    BlockBeginLine = c.beginLine;
    BlockBeginCol = c.beginCol;
    BlockEndLine = c.endLine;
    BlockEndCol = c.endCol;
    At(1, 1);
    EXPECT_EQ(JoinLine(), 1);
    EXPECT_EQ(BlockBeginLine, c.beginLineAfter);
    EXPECT_EQ(BlockBeginCol, c.beginColAfter);
    EXPECT_EQ(BlockEndLine, c.endLineAfter);
    EXPECT_EQ(BlockEndCol, c.endColAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PartialJoinTest,
    ::testing::Values(PartialJoinMarks{LineBlock, 3, 1, 4, BlockEndOfLine, 3, 1, 4, BlockEndOfLine},
                      PartialJoinMarks{LineBlock, 2, 1, 3, BlockEndOfLine, 2, 1, 3, BlockEndOfLine},
                      PartialJoinMarks{CharBlock, 2, 5, 2, 20, 1, 505, 2, 8},
                      PartialJoinMarks{CharBlock, 2, 15, 3, 1, 2, 3, 3, 1},
                      PartialJoinMarks{ColumnBlock, 2, 2, 4, 6, 2, 2, 4, 6}));

TEST_F(LineEditTest, SplitLineKeepsTheCursorAndMovesTheMarksOfTheMovedText)
{
    Open({"abcdefgh"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = CharBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 5;
    BlockEndLine = 1;
    BlockEndCol = 8;
    At(1, 3);
    EXPECT_EQ(SplitLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"ab", "cdefgh"}));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 3);
    EXPECT_EQ(BlockBeginLine, 2);
    EXPECT_EQ(BlockBeginCol, 3);
    EXPECT_EQ(BlockEndLine, 2);
    EXPECT_EQ(BlockEndCol, 6);
}

TEST_F(LineEditTest, SplitLineMovesAColumnBlockKeepingItsColumns)
{
    Open({"abcdefgh", "ijklmnop"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = ColumnBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 3;
    BlockEndLine = 2;
    BlockEndCol = 5;
    At(1, 3);
    SplitLine();
    EXPECT_EQ(BlockBeginLine, 2);
    // The text from the cursor on moved two columns to the left, but a column block stands for
    // fixed columns on a range of lines, so just its lines change.
    EXPECT_EQ(BlockBeginCol, 3);
    EXPECT_EQ(BlockEndLine, 3); // moved down by the new line
    EXPECT_EQ(BlockEndCol, 5);
}

TEST_F(LineEditTest, LineInsertionsAndTheRowTheyLeave)
{
    Open({"one", "two"});
    At(1, 2, 1);
    EXPECT_EQ(AddLine(), 1);
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(InsertLine(), 1);
    // The new line takes the number of the cursor line and pushes the old one down. Two blank
    // lines now stand between one and two, and "new" is typed into the first of them.
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Row(), 2);
    At(2, 1, 2);
    Type("new");
    At(4, 1, 4);
    EXPECT_EQ(DupLine(), 1);
    EXPECT_EQ(LineNo(), 5);
    EXPECT_EQ(Lines(), (Lines_t{"one", "new", "", "two", "two"}));
}

TEST_F(LineEditTest, UndoCursorlineDropsTheUncommittedChanges)
{
    Open({"keep"});
    Type("xx");
    // Typed text stays in the cursor line until its commit, so the stored line can still be
    // fetched again. Lines() below commits and shows that nothing of xx was left to store.
    EXPECT_EQ(UndoCursorline(), 1);
    EXPECT_EQ(Line(), "keep");
    EXPECT_EQ(Lines(), (Lines_t{"keep"}));
}

struct AlignCase {
    Lines_t before;
    int32_t line;
    int col;
    Lines_t after;
    int32_t lineAfter;
};

class AlignIndentTest : public EditTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignIndentTest, TakesTheIndentationAboveAndGoesDown)
{
    const AlignCase& c = GetParam();
    Open(c.before);
    At(c.line, c.col, int(c.line));
    AlignIndent();
    EXPECT_EQ(LineNo(), c.lineAfter);
    EXPECT_EQ(Col(), c.col);
    EXPECT_EQ(Lines(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AlignIndentTest,
    ::testing::Values(AlignCase{{"    abc", "  x", "y"}, 2, 2, {"    abc", "    x", "y"}, 3},
                      AlignCase{{"  abc", "", "      x"}, 3, 1, {"  abc", "", "  x"}, 3},
                      AlignCase{{"abc", "   ", "z"}, 2, 1, {"abc", "   ", "z"}, 3},
                      AlignCase{{"x"}, 1, 1, {"x"}, 1}));

struct CenterCase {
    std::string before;
    int margin;
    std::string after;
};

class CenterLineTest : public EditTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterLineTest, CentresTheTextBetweenColumn1AndTheMargin)
{
    // Trailing blanks must be kept here, or the result for the empty line would be lost at the
    // commit.
    Settings.StripTrailingSpaces = 0;
    Settings.RightMargin = uint16_t(GetParam().margin);
    Open({GetParam().before});
    At(1, 2);
    EXPECT_EQ(CenterLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{GetParam().after}));
    EXPECT_EQ(Col(), 2);
}

// Old indentation is dropped first, then half the free width goes in front, rounded down: (80 - 3)
// / 2 = 38 and (10 - 3) / 2 = 3. Text of 12 characters is wider than the margin of 10 and starts
// in column 1.
INSTANTIATE_TEST_SUITE_P(Lines, CenterLineTest,
                         ::testing::Values(CenterCase{"abc", 80, std::string(38, ' ') + "abc"},
                                           CenterCase{"        abc", 10, "   abc"},
                                           CenterCase{"  abcdefghijkl", 10, "abcdefghijkl"},
                                           CenterCase{"", 9, "     "}));

TEST_F(LineEditTest, CenterLineCentresTheLinesOfALineBlock)
{
    Settings.RightMargin = 11;
    Open({"a", "bcd", "e"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = LineBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 1;
    BlockEndLine = 2;
    BlockEndCol = BlockEndOfLine;
    At(2, 1, 2);
    CenterLine();
    EXPECT_EQ(Lines(), (Lines_t{"     a", "    bcd", "e"}));
    EXPECT_EQ(LineNo(), 2);
}

} // namespace
