// The cursor conditions macros branch on.

#include "edit_fixture.h"
#include "text/block_marks.h"

namespace {

using CursorConditions = EditTest;

// One cursor position in the three-line text that the test opens, with the trailing-blank setting
// to use and the 0 or 1 the condition must return.
struct ConditionCase {
    const char* name;
    int16_t (*condition)();
    int32_t line;
    int col;
    uint8_t strip;
    int16_t result;
};

class CursorConditionTable : public EditTest,
                             public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(CursorConditionTable, TellsWhereTheCursorStands)
{
    const ConditionCase& c = GetParam();
    Settings.StripTrailingSpaces = c.strip;
    Open({"ab  ", " \t ", "last"});
    At(c.line, c.col, int(c.line));
    EXPECT_EQ(c.condition(), c.result);
}

const ConditionCase ConditionCases[] = {
    {"BeginLineInColumn1", IfBeginLine, 1, 1, 1, 1},
    {"BeginLineInColumn2", IfBeginLine, 1, 2, 1, 0},
    {"PastEndOnTheLastCharacter", IfPastEndLine, 1, 2, 1, 0},
    {"PastEndAfterTheTrimmedText", IfPastEndLine, 1, 3, 1, 1},
    {"PastEndKeepsTrailingBlanks", IfPastEndLine, 1, 3, 0, 0},
    {"PastEndAfterTheBlanks", IfPastEndLine, 1, 5, 0, 1},
    {"BlankLineOfBlanksAndTabs", IfBlankLine, 2, 1, 1, 1},
    {"BlankLineWithText", IfBlankLine, 1, 1, 1, 0},
    {"LastLine", IfLastLine, 3, 1, 1, 1},
    {"NotTheLastLine", IfLastLine, 2, 1, 1, 0},
    {"FirstLine", IfFirstLine, 1, 1, 1, 1},
    {"NotTheFirstLine", IfFirstLine, 2, 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Conditions, CursorConditionTable, ::testing::ValuesIn(ConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorConditions, AnEmptyFileIsOnItsLastLine)
{
    Open({});
    // No line is stored at all, yet the condition must hold, so a macro that loops until the last
    // line also ends on an empty file.
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    EXPECT_EQ(IfLastLine(), 1);
}

struct InBlockCase {
    uint8_t kind;
    int32_t line;
    int col;
    int16_t result;
};

class InBlockTest : public EditTest, public ::testing::WithParamInterface<InBlockCase> {};

TEST_P(InBlockTest, CountsTheColumnsOnlyWhereTheBlockHasThem)
{
    const InBlockCase& c = GetParam();
    Open({"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd"});
    // The marks are set directly, without the marking commands. IfInBlock() also compares the
    // buffer, so the id must be that of the open one.
    BlockBufferId = CurrentBuffer.id;
    BlockKind = c.kind;
    BlockBeginLine = 2;
    BlockBeginCol = 3;
    BlockEndLine = 3;
    BlockEndCol = 6;
    At(c.line, c.col, int(c.line));
    EXPECT_EQ(IfInBlock(), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InBlockTest,
    ::testing::Values(InBlockCase{CharBlock, 1, 4, 0}, InBlockCase{CharBlock, 2, 2, 0},
                      InBlockCase{CharBlock, 2, 3, 1}, InBlockCase{CharBlock, 2, 9, 1},
                      InBlockCase{CharBlock, 3, 1, 1}, InBlockCase{CharBlock, 3, 5, 1},
                      InBlockCase{CharBlock, 3, 6, 0}, InBlockCase{ColumnBlock, 2, 9, 0},
                      InBlockCase{ColumnBlock, 3, 1, 0}, InBlockCase{ColumnBlock, 3, 4, 1},
                      InBlockCase{CharBlock, 4, 4, 0}));

TEST_F(CursorConditions, ABlockOfAnotherBufferHoldsNoCursor)
{
    Open({"a", "b"});
    BlockBufferId = CurrentBuffer.id + 100;
    BlockKind = LineBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 1;
    BlockEndLine = 2;
    BlockEndCol = BlockEndOfLine;
    EXPECT_EQ(IfInBlock(), 0);
    // The marks stay as they were and just the id changes, so the buffer alone decides the result.
    BlockBufferId = CurrentBuffer.id;
    EXPECT_EQ(IfInBlock(), 1);
}

} // namespace
