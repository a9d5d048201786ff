// Typing and deleting characters and words.

#include "edit/stamps.h"
#include "edit_fixture.h"

namespace {

using CharEditTest = EditTest;

// One typing case on a one-line buffer. Columns count from 1, insert is 1 for insert mode and 0
// for overtype, and typed may hold several characters, which go in one after the other.
struct MatchCase {
    uint8_t insert;
    uint8_t cMode;
    const char* before;
    int col;
    const char* typed;
    const char* after;
    int colAfter;
};

class EnterMatchingTest : public EditTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(EnterMatchingTest, TypesTheClosingPartnerBehindTheCursor)
{
    const MatchCase& c = GetParam();
    Settings.EnterMatching = 1;
    Settings.InsertMode = c.insert;
    Open({c.before});
    CurrentBuffer.CMode = c.cMode;
    At(1, c.col);
    Type(c.typed);
    EXPECT_EQ(Line(), c.after);
    EXPECT_EQ(Col(), c.colAfter);
}

// In overtype "(" replaces the y of xyz, but its partner is inserted, so z survives: x()z. After
// "[" the cursor stands before "]" and the quote pair goes between them, which leaves the cursor
// in column 3. In C mode "{" gets no partner while "(" still does.
INSTANTIATE_TEST_SUITE_P(Pairs, EnterMatchingTest,
                         ::testing::Values(MatchCase{1, 0, "xy", 2, "(", "x()y", 3},
                                           MatchCase{0, 0, "xyz", 2, "(", "x()z", 3},
                                           MatchCase{1, 0, "", 1, "[\"", "[\"\"]", 3},
                                           MatchCase{1, 0, "", 1, "{", "{}", 2},
                                           MatchCase{1, 1, "", 1, "{", "{", 2},
                                           MatchCase{1, 1, "", 1, "(", "()", 2},
                                           MatchCase{1, 0, "", 1, ")", ")", 2}));

TEST_F(CharEditTest, OvertypeReplacesAndInsertShifts)
{
    Open({"abcd"});
    At(1, 2);
    Type("X");
    EXPECT_EQ(Line(), "aXbcd");
    Settings.InsertMode = 0;
    Type("YZ");
    EXPECT_EQ(Line(), "aXYZd");
    // Column 8 lies beyond the five characters, so columns 6 and 7 are filled with blanks before
    // the "!" lands.
    At(1, 8);
    Type("!");
    EXPECT_EQ(Line(), "aXYZd  !");
}

TEST_F(CharEditTest, TypingIntoAFullLineLosesItsLastCharacter)
{
    std::string full(512, 'a');
    // The z shows which character falls off: the insertion pushes the a at index 510 to 511, and
    // the length stays at 512.
    full[511] = 'z';
    Open({full});
    At(1, 1);
    Type("b");
    EXPECT_EQ(CurrentLine.length, 512);
    EXPECT_EQ(CurrentLine.text[0], 'b');
    EXPECT_EQ(CurrentLine.text[511], 'a');
}

TEST_F(CharEditTest, ACBraceOnABlankLineMovesBackOneStop)
{
    Open({"        "});
    CurrentBuffer.CMode = 1;
    // Column 9 is just behind the eight blanks. The brace goes back eight columns to column 1, and
    // none of the blanks stay in the line.
    At(1, 9);
    Type("}");
    EXPECT_EQ(Line(), "}");
    EXPECT_EQ(Col(), 2);
}

TEST_F(CharEditTest, BackspaceInColumn1JoinsWithTheEndOfTheLineAbove)
{
    Open({"ab", "cd"});
    At(2, 1, 2);
    EXPECT_EQ(Backspace(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 3);
    At(1, 1);
    EXPECT_EQ(Backspace(), 0);
}

TEST_F(CharEditTest, BackspaceJoinsWhereEndLineFindsTheEnd)
{
    Open({"ab  ", "cd", "ef  ", "gh"});
    At(2, 1, 2);
    Backspace();
    EXPECT_EQ(Line(), "abcd");
    Settings.StripTrailingSpaces = 0;
    At(3, 1, 2);
    Backspace();
    EXPECT_EQ(Line(), "ef  gh");
}

TEST_F(CharEditTest, BackspaceDeletesOrBlanksByMode)
{
    Open({"abc"});
    At(1, 3);
    EXPECT_EQ(Backspace(), 1);
    EXPECT_EQ(Line(), "ac");
    EXPECT_EQ(Col(), 2);
    // Overtype keeps the rest of the line in place: the a turns into a blank instead of c moving
    // left.
    Settings.InsertMode = 0;
    EXPECT_EQ(Backspace(), 1);
    EXPECT_EQ(Line(), " c");
    EXPECT_EQ(Col(), 1);
    Settings.InsertMode = 1;
    At(1, 9);
    EXPECT_EQ(Backspace(), 1); // beyond the text the cursor still moves
    EXPECT_EQ(Col(), 8);
    EXPECT_EQ(Line(), " c");
}

TEST_F(CharEditTest, DelCharJoinsBeyondTheTextOnlyWhenAllowed)
{
    Open({"ab", "cd"});
    // The cursor is two columns beyond the end of ab, so the join below fills columns 3 and 4 with
    // blanks and cd starts in column 5.
    At(1, 5);
    Settings.DeleteJoinsLines = 0;
    EXPECT_EQ(DelChar(), 0);
    Settings.DeleteJoinsLines = 1;
    EXPECT_EQ(DelChar(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ab  cd"}));
    At(1, 1);
    EXPECT_EQ(DelChar(), 1);
    EXPECT_EQ(Line(), "b  cd");
}

struct WordDeleteCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int16_t (*command)();
    const char* before;
    int col;
    const char* after;
    int colAfter;
};

class WordDeleteTest : public EditTest, public ::testing::WithParamInterface<WordDeleteCase> {};

TEST_P(WordDeleteTest, DeletesUpToTheWordBoundary)
{
    const WordDeleteCase& c = GetParam();
    Open({c.before});
    At(1, c.col);
    EXPECT_EQ(c.command(), 1);
    EXPECT_EQ(Line(), c.after);
    EXPECT_EQ(Col(), c.colAfter);
}

// From column 3 of "alpha beta" the right deletion takes "pha" and leaves the blank, but from a
// word's first column it takes the blanks after the word too. To the left, column 7 of "foo bar"
// is on the r: "ba" and the blank go, the r stays, and the cursor ends in column 4.
const WordDeleteCase WordDeleteCases[] = {
    {"RightMidWordKeepsTheBlank", DelRtWord, "alpha beta", 3, "al beta", 3},
    {"RightAtAWordStartTakesTheBlanks", DelRtWord, "alpha   beta", 1, "beta", 1},
    {"RightAfterABlankIsAWordStart", DelRtWord, "x alpha  beta", 3, "x beta", 3},
    {"RightOnBlanksTakesTheRun", DelRtWord, "ab   cd", 3, "abcd", 3},
    {"RightOnPunctuationTakesOne", DelRtWord, "a,,b", 2, "a,b", 2},
    {"LeftFromPastTheTextOnlyMoves", DelLtWord, "ab", 6, "ab", 3},
    {"LeftTakesTheWordAndTheBlankBefore", DelLtWord, "foo bar", 8, "foo", 4},
    {"LeftFromInsideAWordAlsoTakesTheBlanks", DelLtWord, "foo bar", 7, "foor", 4},
    {"LeftStopsAfterPunctuation", DelLtWord, "a.bc", 5, "a.", 3},
    {"LeftUpToColumn1", DelLtWord, "abc", 3, "c", 1},
    {"LeftOnBlanks", DelLtWord, "ab   cd", 6, "abcd", 3},
    {"LeftOnPunctuationTakesOne", DelLtWord, "a,,b", 4, "a,b", 3},
};

INSTANTIATE_TEST_SUITE_P(Words, WordDeleteTest, ::testing::ValuesIn(WordDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharEditTest, DelRtWordBeyondTheTextJoins)
{
    Open({"ab", "cd"});
    At(1, 3);
    EXPECT_EQ(DelRtWord(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd"}));
}

TEST_F(CharEditTest, DelLtWordInColumn1Joins)
{
    Open({"ab", "cd"});
    At(2, 1, 2);
    EXPECT_EQ(DelLtWord(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd"}));
}

TEST_F(CharEditTest, CopyCharAboveTypesTheCharacterInTheCursorColumn)
{
    Open({"a\tb", "xy"});
    // The tab above reaches to column 8, so the b stands in column 9. Columns 3 to 8 of the short
    // line are filled with blanks.
    At(2, 9, 2);
    EXPECT_EQ(CopyCharAbove(), 1);
    EXPECT_EQ(Line(), "xy      b");
    EXPECT_EQ(Col(), 10);
    EXPECT_EQ(CopyCharAbove(), 0); // the line above is shorter
    At(1, 1);
    EXPECT_EQ(CopyCharAbove(), 0);
}

void Monday3March1997(DateTimeRecord& r)
{
    // Hour, minute, second, day and month have one digit, so the expected texts also prove the
    // zero padding.
    r = {9, 5, 7, 0, 3, 3, 1997, 1};
}

TEST_F(CharEditTest, InsertDateAndTimeTypeTheirExactFormats)
{
    ReadClock = Monday3March1997;
    Settings.InsertMode = 0; // inserted all the same
    Open({"<>"});
    At(1, 2);
    EXPECT_EQ(InsertDate(), 1);
    EXPECT_EQ(Line(), "<Mon  03-03-1997  >");
    // The date text is 17 characters long with its two trailing blanks: 2 + 17 = 19. The ">"
    // behind it shows that nothing was overwritten.
    EXPECT_EQ(Col(), 19);
    EXPECT_EQ(InsertTime(), 1);
    EXPECT_EQ(Line(), "<Mon  03-03-1997  09:05:07 >");
}

} // namespace
