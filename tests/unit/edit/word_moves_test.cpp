// The word-character sets and the word moves built on them.

#include "edit/word_chars.h"
#include "edit_fixture.h"

namespace {

struct MemberCase {
    uint8_t ch;
    bool standard;
    bool fileName;
};

class WordCharTest : public ::testing::TestWithParam<MemberCase> {};

TEST_P(WordCharTest, BelongsToTheRightSets)
{
    const MemberCase& c = GetParam();
    WordSetNormal();
    EXPECT_EQ(IsWordChar(c.ch), c.standard) << int(c.ch);
    WordSetFileName();
    EXPECT_EQ(IsWordChar(c.ch), c.fileName) << int(c.ch);
    WordSetNormal();
}

INSTANTIATE_TEST_SUITE_P(
    Characters, WordCharTest,
    ::testing::Values(
        MemberCase{'a', true, true}, MemberCase{'Z', true, true}, MemberCase{'0', true, true},
        MemberCase{'9', true, true}, MemberCase{'_', true, true}, MemberCase{'-', false, true},
        MemberCase{'.', false, true}, MemberCase{'/', false, true}, MemberCase{'\\', false, true},
        MemberCase{'`', false, true}, MemberCase{'~', false, true}, MemberCase{'{', false, true},
        MemberCase{' ', false, false}, MemberCase{'"', false, false}, MemberCase{'*', false, false},
        MemberCase{'+', false, false}, MemberCase{',', false, false}, MemberCase{';', false, false},
        MemberCase{'<', false, false}, MemberCase{'=', false, false}, MemberCase{'>', false, false},
        MemberCase{'?', false, false}, MemberCase{'[', false, false}, MemberCase{']', false, false},
        MemberCase{'|', false, false}, MemberCase{'\t', false, false},
        MemberCase{0x7F, false, false}, MemberCase{0x80, false, false},
        MemberCase{0xE1, false, false}));

TEST(WordCharSetTest, CommandsSwitchTheSetAndSucceed)
{
    InitEditing();
    EXPECT_EQ(WordCharSet, &WordCharsStandard);
    EXPECT_EQ(WordSetFileName(), 1);
    EXPECT_EQ(WordCharSet, &WordCharsFileName);
    EXPECT_EQ(WordSetNormal(), 1);
    EXPECT_EQ(WordCharSet, &WordCharsStandard);
}

struct WordMoveCase {
    const char* name;
    int16_t (*command)();
    int32_t line;
    int col;
    int16_t result;
    int32_t lineAfter;
    int colAfter;
};

class WordMoveTest : public EditTest, public ::testing::WithParamInterface<WordMoveCase> {};

TEST_P(WordMoveTest, StopsAtTheWordBoundary)
{
    const WordMoveCase& c = GetParam();
    Open({"foo, bar", "  indented  ", "", "last"});
    At(c.line, c.col, 1);
    EXPECT_EQ(c.command(), c.result);
    EXPECT_EQ(LineNo(), c.lineAfter);
    EXPECT_EQ(Col(), c.colAfter);
}

const WordMoveCase WordMoveCases[] = {
    {"RightOverCommaAndBlank", WordRight, 1, 1, 1, 1, 6},
    {"RightFromInsideAWord", WordRight, 1, 2, 1, 1, 6},
    {"RightFromTheCommaStopsOnTheNextWord", WordRight, 1, 4, 1, 1, 6},
    {"RightFromTheLastWordStopsPastIt", WordRight, 1, 6, 1, 1, 9},
    {"RightPastTheTextGoesToTheNextLinesWord", WordRight, 1, 9, 1, 2, 3},
    {"RightIgnoresTrailingBlanks", WordRight, 2, 4, 1, 2, 11},
    {"RightOntoABlankLineStopsInColumn1", WordRight, 2, 11, 1, 3, 1},
    {"RightOnTheLastLinePastTheTextFails", WordRight, 4, 5, 0, 4, 5},
    {"LeftToTheWordStart", WordLeft, 1, 6, 1, 1, 1},
    {"LeftFromInsideAWord", WordLeft, 1, 8, 1, 1, 6},
    {"LeftFromPastTheText", WordLeft, 1, 12, 1, 1, 6},
    {"LeftInColumn1GoesToTheEndOfTheLineAbove", WordLeft, 2, 1, 1, 1, 9},
    {"LeftOverLeadingBlanksGoesUp", WordLeft, 2, 3, 1, 1, 9},
    {"LeftFromABlankLineGoesUp", WordLeft, 3, 1, 1, 2, 11},
    {"LeftOnLine1Column1Fails", WordLeft, 1, 1, 0, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Moves, WordMoveTest, ::testing::ValuesIn(WordMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, WordLeftInColumn1OfLine8StopsAtTheEndOfLine7)
{
    std::vector<std::string> lines(10, "alpha beta");
    Open(lines);
    At(8, 1, 8);
    EXPECT_EQ(WordLeft(), 1);
    EXPECT_EQ(LineNo(), 7);
    EXPECT_EQ(Col(), 11);
    EXPECT_EQ(Row(), 7);
}

TEST_F(EditTest, TheFileNameSetKeepsPathsTogether)
{
    Open({"see /usr/lib/x.so, then"});
    At(1, 6);
    WordRight();
    EXPECT_EQ(Col(), 10); // "lib": the slash separates standard words
    WordSetFileName();
    At(1, 6);
    WordRight();
    EXPECT_EQ(Col(), 20); // "then": the comma ends the name
    WordSetNormal();
}

} // namespace
