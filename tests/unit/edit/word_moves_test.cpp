// The word-character sets and the word moves built on them.

#include "edit/word_chars.h"
#include "edit_fixture.h"

namespace {

// One byte and whether it belongs to each of the two sets. The type is unsigned, so bytes from
// 0x80 up don't turn negative.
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
    // The chosen set is global and outlives the test, so the standard one is put back for the
    // tests that follow.
    WordSetNormal();
}

// In these samples whatever is in the standard set is in the file name set too, which adds path
// characters such as the dot, both slashes and the tilde. Blank, tab, quote and the listed
// separators belong to neither. 0x7F and 0x80 lie on the two sides of the end of ASCII, and both
// are outside.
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
    // Sets the standard set as the starting point, whatever set an earlier test has left. The
    // checks compare addresses, so they show which table is in use and not what is in it.
    InitEditing();
    EXPECT_EQ(WordCharSet, &WordCharsStandard);
    EXPECT_EQ(WordSetFileName(), 1);
    EXPECT_EQ(WordCharSet, &WordCharsFileName);
    EXPECT_EQ(WordSetNormal(), 1);
    EXPECT_EQ(WordCharSet, &WordCharsStandard);
}

// A start position, the command's result and the end position. A move that fails returns 0 and
// leaves the cursor where it was.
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
    // "alpha beta" has 10 characters, so the end of the line is column 11.
    EXPECT_EQ(Col(), 11);
    EXPECT_EQ(Row(), 7);
}

TEST_F(EditTest, TheFileNameSetKeepsPathsTogether)
{
    Open({"see /usr/lib/x.so, then"});
    At(1, 6);
    WordRight();
    EXPECT_EQ(Col(), 10); // "lib": the slash separates standard words
    // The second move starts from the same column 6. Slashes and the dot now count as word
    // characters, so the move runs through /lib/x.so up to the comma in column 18.
    WordSetFileName();
    At(1, 6);
    WordRight();
    EXPECT_EQ(Col(), 20); // "then": the comma ends the name
    // The next test needs the standard set again, as the choice isn't tied to the buffer.
    WordSetNormal();
}

// Under utf8 words are made of the letters and digits of every script, a
// wide character counts its two columns, and a bad byte is no letter. The
// columns: naïve 1-5, 日本語 7-12, the comma 13, Жук 14-16, é with its
// accent 18, t 19; on line 2 the bad byte E9h stands in column 3.
TEST_F(EditTest, Utf8WordsAreLettersOfEveryScript)
{
    // The literals are split after E9 because a hex escape takes in all the hex digits that
    // follow, and the c and d of "cd" would be read as part of it.
    const std::vector<std::string> text = {"na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E,"
                                           "\xD0\x96\xD1\x83\xD0\xBA e\xCC\x81t",
                                           "ab\xE9"
                                           "cd"};
    struct Case {
        int16_t (*command)();
        int32_t line;
        int col;
        int32_t lineAfter;
        int colAfter;
        std::string lineText; // the line after the command
    };
    const Case cases[] = {
        {WordRight, 1, 1, 1, 7, text[0]},
        {WordRight, 1, 7, 1, 14, text[0]},
        {WordRight, 1, 14, 1, 18, text[0]},
        {WordRight, 1, 18, 1, 20, text[0]},
        {WordRight, 2, 1, 2, 4, text[1]},
        {WordLeft, 1, 20, 1, 18, text[0]},
        {WordLeft, 1, 18, 1, 14, text[0]},
        {WordLeft, 1, 14, 1, 7, text[0]},
        {WordLeft, 1, 9, 1, 7, text[0]},
        {WordLeft, 1, 7, 1, 1, text[0]},
        {WordLeft, 2, 5, 2, 4, text[1]},
        {DelRtWord, 1, 7, 1, 7, "na\xC3\xAFve ,\xD0\x96\xD1\x83\xD0\xBA e\xCC\x81t"},
        {DelRtWord, 1, 14, 1, 14, "na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E,e\xCC\x81t"},
        {DelLtWord, 1, 13, 1, 6,
         "na\xC3\xAFve,\xD0\x96\xD1\x83\xD0\xBA e\xCC\x81t"}, // with the blank before
        {DelRtWord, 2, 1, 2, 1,
         "\xE9"
         "cd"},
    };
    for (const Case& c : cases) {
        // The trace adds the start line and column to a failure message, which would otherwise not
        // tell which case of the loop failed.
        SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.col));
        // The editor is started anew for each case, because the fixture sets up once for the whole
        // loop and the delete commands change the text. The encoding is chosen after the start and
        // before the text is opened.
        StartEditor(4 << 20, nullptr);
        Settings.Encoding = EncodingUtf8;
        Open(text);
        At(c.line, c.col);
        c.command();
        EXPECT_EQ(LineNo(), c.lineAfter);
        EXPECT_EQ(Col(), c.colAfter);
        // Line numbers count from 1, the vector from 0.
        EXPECT_EQ(Lines()[size_t(c.lineAfter - 1)], c.lineText);
    }
}

} // namespace
