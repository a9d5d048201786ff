// Word wrap while typing, WrapLine itself, and the paragraph reformat.

#include "edit/wrap.h"
#include "edit_fixture.h"

namespace {

using Lines_t = std::vector<std::string>;
using WrapTest = EditTest;

std::string Letters(int count)
{
    return std::string(size_t(count), 'w');
}

TEST_F(WrapTest, ALongWordHasNoBreakPoint)
{
    Settings.WordWrap = 1;
    Settings.RightMargin = 20;
    Open({""});
    // The line passes the margin by 5 columns but has no blank to break at, so it simply goes on
    // growing and the cursor ends in column 26.
    Type(Letters(25));
    EXPECT_EQ(Lines(), (Lines_t{Letters(25)}));
    EXPECT_EQ(Col(), 26);
}

TEST_F(WrapTest, TheWordBeingTypedMovesDownWithTheCursor)
{
    Settings.WordWrap = 1;
    Settings.RightMargin = 20;
    Open({""});
    Type("abc " + Letters(17));
    EXPECT_EQ(Lines(), (Lines_t{"abc", Letters(17)}));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 18);
    Type(" x");
    EXPECT_EQ(Lines(), (Lines_t{"abc", Letters(17) + " x"}));
}

TEST_F(WrapTest, TypingInsideALongFirstWordGoesOnThere)
{
    Settings.WordWrap = 1;
    Settings.RightMargin = 10;
    Open({"aaaaaaaaaa bbbb"});
    At(1, 11);
    Type("XY");
    EXPECT_EQ(Lines(), (Lines_t{"aaaaaaaaaaXY", "bbbb"}));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 13);
}

TEST_F(WrapTest, AutoIndentKeepsTheIndentationOnTheNewLine)
{
    Settings.WordWrap = 1;
    Settings.AutoIndent = 1;
    Settings.RightMargin = 12;
    Open({"   "});
    At(1, 4);
    // "   one two" takes 10 columns, so "three" passes the margin of 12. It moves to a line with
    // the same three blanks, and the cursor ends in column 9, after 3 blanks and 5 letters.
    Type("one two three");
    EXPECT_EQ(Lines(), (Lines_t{"   one two", "   three"}));
    EXPECT_EQ(Col(), 9);
}

TEST_F(WrapTest, BlanksAndWrapOffNeverWrap)
{
    Settings.RightMargin = 5;
    Open({""});
    // Wrap isn't switched on yet, so text twice as long as the margin stays on one line.
    Type("abcdef ghij");
    EXPECT_EQ(Lines(), (Lines_t{"abcdef ghij"}));
    Settings.WordWrap = 1;
    Open({"abcde"});
    At(1, 6);
    // The text already fills the margin exactly. Typed blanks may run past it without a wrap.
    Type("      ");
    EXPECT_EQ(Line(), "abcde      ");
}

struct WrapLineCase {
    const char* name;
    std::string before;
    int col;
    int margin;
    WrapResult result;
    Lines_t after;
    int colAfter;
};

class WrapLineTest : public EditTest, public ::testing::WithParamInterface<WrapLineCase> {};

TEST_P(WrapLineTest, BreaksAtTheWordTheMarginFallsOn)
{
    const WrapLineCase& c = GetParam();
    Settings.RightMargin = uint16_t(c.margin);
    // The second line shows that the part broken off gets a line of its own and isn't joined to
    // the text below.
    Open({c.before, "next"});
    At(1, c.col);
    EXPECT_EQ(WrapLine(), c.result);
    EXPECT_EQ(Col(), c.colAfter);
    Lines_t after = c.after;
    after.push_back("next");
    EXPECT_EQ(Lines(), after);
}

// With margin 9 the margin falls on the first letter of "three", so that word moves, and the
// cursor goes from 14 to 6. With margin 7 "two" ends right at the margin and may stay. A run of
// blanks at the break is dropped from both lines, as the stripped "one" and "two" show. When only
// blanks follow the margin, or the line is a single word, nothing is wrapped. A first word that is
// too long stays whole, and the break comes after it.
const WrapLineCase WrapLineCases[] = {
    {"InsideAWord", "one two three", 14, 9, Wrapped, {"one two", "three"}, 6},
    {"OnTheBlankAfterAWord", "one two three", 14, 7, Wrapped, {"one two", "three"}, 6},
    {"TheBlankRunGoesToTheOldLine", "one   two", 10, 4, Wrapped, {"one", "two"}, 4},
    {"OnlyBlanksAfterTheMargin", "one two   ", 11, 7, NothingToWrap, {"one two   "}, 11},
    {"TheFirstWordStaysWhole", "abcdefgh ij", 12, 4, Wrapped, {"abcdefgh", "ij"}, 3},
    {"ASingleLongWord", "abcdefgh", 9, 4, NothingToWrap, {"abcdefgh"}, 9},
    {"ACursorBeforeTheBreakStaysOnItsLine",
     "one two three",
     2,
     9,
     Wrapped,
     {"one two", "three"},
     2},
};

INSTANTIATE_TEST_SUITE_P(Breaks, WrapLineTest, ::testing::ValuesIn(WrapLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct IndentCase {
    uint8_t autoIndent;
    bool lookBelow;
    int margin;
    int indent;
};

class WrapIndentTest : public EditTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(WrapIndentTest, ComesFromTheCursorLineOrTheLineBelow)
{
    const IndentCase& c = GetParam();
    Settings.AutoIndent = c.autoIndent;
    Settings.RightMargin = uint16_t(c.margin);
    Open({"  one", "     two"});
    At(1, 3);
    ComputeWrapIndent(c.lookBelow);
    EXPECT_EQ(WrapIndent, c.indent);
    // Looking at the line below must not leave the cursor there.
    EXPECT_EQ(LineNo(), 1);
}

// The indent is a column, so 1 means none. The cursor line gives 3 and the line below 6. An indent
// that isn't left of the margin falls back to 1, as 6 does with margin 6 and 3 with margin 3.
// Without auto indent the result is 1 whatever the lines look like.
INSTANTIATE_TEST_SUITE_P(Rules, WrapIndentTest,
                         ::testing::Values(IndentCase{0, true, 80, 1}, IndentCase{1, false, 80, 3},
                                           IndentCase{1, true, 80, 6}, IndentCase{1, true, 6, 1},
                                           IndentCase{1, false, 3, 1}));

struct ReformatCase {
    const char* name;
    int margin;
    uint8_t autoIndent;
    Lines_t before;
    Lines_t after;
    int32_t lineAfter;
    int colAfter;
};

class ReformatTest : public EditTest, public ::testing::WithParamInterface<ReformatCase> {};

TEST_P(ReformatTest, FillsTheLinesUpToTheMargin)
{
    const ReformatCase& c = GetParam();
    Settings.RightMargin = uint16_t(c.margin);
    Settings.AutoIndent = c.autoIndent;
    Open(c.before);
    // The cursor is left where Open put it, so the reformat has to find its paragraph from there.
    EXPECT_EQ(ReformatParagraph(), 1);
    EXPECT_EQ(Lines(), c.after);
    EXPECT_EQ(LineNo(), c.lineAfter);
    EXPECT_EQ(Col(), c.colAfter);
}

// With margin 20 "the quick brown fox" takes 19 columns, and "jumps" would make it 25. Blank lines
// before the paragraph are skipped, and the one after it ends it. The cursor ends on that blank
// line, or on the last line if nothing follows, at that line's indentation. In the last case "
// text here" takes 13 columns and "and" would reach 17, past 16, so a third line begins with the
// second line's 4 blanks.
const ReformatCase ReformatCases[] = {
    {"ThreeShortLinesBecomeOne", 80, 0, {"one", "two", "three"}, {"one two three"}, 1, 1},
    {"OneLongLineIsBroken",
     20,
     0,
     {"the quick brown fox jumps over the lazy dog"},
     {"the quick brown fox", "jumps over the lazy", "dog"},
     3,
     1},
    {"AWordLongerThanTheMarginStays",
     10,
     0,
     {"a verylongwordindeed b"},
     {"a", "verylongwordindeed", "b"},
     3,
     1},
    {"StopsAtABlankLine",
     80,
     0,
     {"one", "  two", "", "three", "four"},
     {"one two", "", "three", "four"},
     2,
     1},
    {"BeginsAtTheNextNonBlankLine", 80, 0, {"", "", "a", "b"}, {"", "", "a b"}, 3, 1},
    {"LaterLinesTakeTheSecondLinesIndent",
     16,
     1,
     {"  first line of", "    text here and more"},
     {"  first line of", "    text here", "    and more"},
     3,
     5},
};

INSTANTIATE_TEST_SUITE_P(Paragraphs, ReformatTest, ::testing::ValuesIn(ReformatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WrapTest, ReformatFindsNoParagraphBelowBlankLines)
{
    Open({"x", "", "  "});
    // Only blank lines lie from here to the end. The x above the cursor doesn't count, as the
    // search goes downwards.
    At(2, 1, 2);
    EXPECT_EQ(ReformatParagraph(), 0);
}

TEST_F(WrapTest, ReformatLeavesTheBlankLineAfterAnUnbreakableWordAlone)
{
    Settings.StripTrailingSpaces = 0;
    Settings.RightMargin = 10;
    Open({"averyveryverylongword", "", "next"});
    EXPECT_EQ(ReformatParagraph(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"averyveryverylongword", "", "next"}));
    EXPECT_EQ(LineNo(), 2);
}

TEST_F(WrapTest, ReformatKeepsTwoBlanksAfterASentenceWhenBlanksSurvive)
{
    // The two blanks stand at the end of the first line, where stripping would remove them before
    // the lines are joined.
    Settings.StripTrailingSpaces = 0;
    Open({"End.  ", "Next"});
    ReformatParagraph();
    EXPECT_EQ(Lines(), (Lines_t{"End.  Next"}));
}

} // namespace

namespace {

class Utf8WrapTest : public EditTest {
  protected:
    void SetUp() override
    {
        // The base set-up runs first, so the encoding is set on top of it and before a test opens
        // its text.
        EditTest::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
};

// Margins count columns: an accented letter is one, a wide character two.
TEST_F(Utf8WrapTest, TypingPastTheMarginWrapsByColumns)
{
    Settings.WordWrap = 1;
    Settings.RightMargin = 12;
    Open({""});
    Type("caf\xC3\xA9 na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ok");
    EXPECT_EQ(Lines(),
              (Lines_t{"caf\xC3\xA9 na\xC3\xAFve", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ok"}));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 10);
}

TEST_F(Utf8WrapTest, AReformatFillsLinesByColumns)
{
    Settings.RightMargin = 10;
    // Split before "cole" because the c is a hex digit and would be taken into the escape before
    // it.
    Open({"\xC3\xA9t\xC3\xA9 \xC3\xA0 l'\xC3\xA9"
          "cole",
          "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E\xE8\xAA\x9E x y"});
    EXPECT_EQ(ReformatParagraph(), 1);
    // été à (5) and l'école (7) take 13 columns; l'école and 日本 12; 日本
    // 語語 and x 11.
    EXPECT_EQ(Lines(), (Lines_t{"\xC3\xA9t\xC3\xA9 \xC3\xA0",
                                "l'\xC3\xA9"
                                "cole",
                                "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E\xE8\xAA\x9E", "x y"}));
}

TEST_F(Utf8WrapTest, CentringCountsColumns)
{
    Settings.RightMargin = 10;
    Open({"\xE6\x97\xA5\xE6\x9C\xAC"});
    EXPECT_EQ(CenterLine(), 1);
    // Two wide characters take 4 of the 10 columns, and half of the 6 left gives 3 blanks.
    // Counting their 6 bytes would give only 2.
    EXPECT_EQ(Lines(), (Lines_t{"   \xE6\x97\xA5\xE6\x9C\xAC"}));
}

} // namespace
