// Search and replace with the X option: the pattern syntax, the replacement's
// groups, every other option beside it, empty matches, the line limit, and
// the errors of a bad or a runaway pattern.
#include "search/regex_match.h"
#include "search/replace_run.h"
#include "search_fixture.h"

namespace {

class RegexTest : public SearchFixture {
  protected:
    void Replacement(const char* text)
    {
        std::strcpy(ReplaceString, text);
        ReplaceLength = int(std::strlen(text));
    }

    bool BoxShown(const std::string& text)
    {
        for (const std::string& row : backend.seen)
            if (row.find(text) != std::string::npos)
                return true;
        return false;
    }

    void MarkBlock(uint8_t kind, int32_t beginLine, int beginCol, int32_t endLine, int endCol)
    {
        BlockBufferId = CurrentBuffer.id;
        BlockKind = kind;
        BlockBeginLine = beginLine;
        BlockBeginCol = beginCol;
        BlockEndLine = endLine;
        BlockEndCol = endCol;
    }
};

struct ReplaceCase {
    const char* name;
    std::vector<std::string> lines;
    const char* pattern;
    const char* replacement;
    const char* options; // n and x are added
    std::vector<std::string> after;
};

const ReplaceCase ReplaceCases[] = {
    {"start anchor", {"a", "", "b"}, "^", "> ", "g", {"> a", ">", "> b"}}, // blanks stripped
    {"end anchor", {"a;", "b;;", "c"}, ";$", "", "g", {"a", "b;", "c"}},
    {"a class and a repeat", {"a1b22c333"}, "[0-9]+", "#", "g", {"a#b#c#"}},
    {"alternation", {"cat and dog"}, "cat|dog", "pet", "g", {"pet and pet"}},
    {"groups swapped", {"x=1 y=22", "z=a"}, "(\\w+)=(\\d+)", "\\2=\\1", "g", {"1=x 22=y", "z=a"}},
    {"the whole match as & and \\0", {"foo"}, "o+", "[&|\\0]", "g", {"f[oo|oo]"}},
    {"escaped backslash and ampersand", {"a"}, "a", "\\\\\\&", "g", {"\\&"}},
    {"other escapes stand for themselves", {"a"}, "a", "\\n\\t", "g", {"\\n\\t"}},
    {"a group that took no part", {"ab"}, "(a)|b", "<\\1>", "g", {"<a><>"}},
    {"caseless", {"ABC abc Abc"}, "abc", "x", "gi", {"x x x"}},
    {"case kept without i", {"ABC abc"}, "abc", "x", "g", {"ABC x"}},
    {"whole words", {"cat concat cats cat"}, "cat", "dog", "gw", {"dog concat cats dog"}},
    {"empty matches once per position", {"abc"}, "x*", "-", "g", {"-a-b-c-"}},
    {"an empty line matches ^$", {"a", "", "b"}, "^$", "-", "g", {"a", "-", "b"}},
    {"a look-behind sees the text before", {"aXbX"}, "(?<=b)X", "Y", "g", {"aXbY"}},
    // What a replacement put in is never the text a later match looks at:
    // the rest of the line is matched as the line was.
    {"^ takes one place a line", {"   a", "  b"}, "^ ", "", "g", {"  a", " b"}},
    {"a look-behind sees what was replaced", {"abbb"}, "(?<=a)b", "", "g", {"abb"}},
    {"a word boundary as the line was", {"xxx yx"}, "\\bx", "", "g", {"xx yx"}},
    {"a look-behind after a longer replacement", {"abb"}, "(?<=a)b", "aa", "g", {"aaab"}},
    {"a match at the end of a full line",
     {std::string(511, 'a') + "Z"},
     "Z$",
     "Q",
     "g",
     {std::string(511, 'a') + "Q"}},
    {"a count limits the replacements", {"a a a"}, "a", "b", "g2", {"b b a"}},
    {"a tab is one character", {"a\tb"}, "a\\tb", "x", "g", {"x"}},
};

TEST_F(RegexTest, ReplaceAllGivesTheStoredBytes)
{
    for (const ReplaceCase& c : ReplaceCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        LastSearchKind = ReplaceSearch;
        Pattern(c.pattern, (std::string(c.options) + "nx").c_str());
        Replacement(c.replacement);
        ReplaceRun(false);
        EXPECT_EQ(Text(), c.after);
        EXPECT_TRUE(backend.keys.empty());
    }
}

TEST_F(RegexTest, BackwardFindsTheLastMatchBeforeTheCursor)
{
    Lines({"a1 a22 a333 x"});
    LastSearchKind = FindSearch;
    Pattern("a\\d+", "bx");
    At(1, 12);
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), 8);
    EXPECT_EQ(FoundLength, 4);
    ASSERT_TRUE(FindMatch(1, true));
    EXPECT_EQ(Col(), 4);
    EXPECT_EQ(FoundLength, 3);
}

// A whole word ends where no word character follows, also where a backward
// search stops at the cursor: "cat" is no word of "cats" with the cursor on
// the s.
TEST_F(RegexTest, AWholeWordSearchedBackwardEndsAtAWordBoundaryAtTheCursorToo)
{
    Lines({"cat cats"});
    LastSearchKind = FindSearch;
    Pattern("cat", "bwx");
    At(1, 8);
    ASSERT_TRUE(FindMatch(1, false));
    EXPECT_EQ(Col(), 1);
}

TEST_F(RegexTest, BackwardReplaceOfEmptyMatchesEnds)
{
    Lines({"ab"});
    LastSearchKind = ReplaceSearch;
    Pattern("x*", "bnx");
    Replacement("-");
    At(1, 3);
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"-a-b-"}));
}

// A backward search passes over matches after the one it takes (a later one
// that is no whole word, or that runs up to the cursor): the replacement
// takes the groups of the match it replaces.
TEST_F(RegexTest, ABackwardReplaceTakesTheGroupsOfItsOwnMatch)
{
    const struct {
        const char* name;
        const char* options;
        int cursorCol;
        const char* after;
    } cases[] = {
        {"a later match that is no whole word", "bwnx", 7, "1a xb2"},
        {"a later match that reaches the cursor", "bnx", 6, "1a xb2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines({"a1 xb2"});
        LastSearchKind = ReplaceSearch;
        Pattern("(\\w)(\\d)", c.options);
        Replacement("\\2\\1");
        At(1, c.cursorCol);
        ReplaceRun(false);
        EXPECT_EQ(Text(), (std::vector<std::string>{c.after}));
    }
}

// A backward search next moves on from an empty match at the cursor, also
// when the cursor stands just past the line's text; a backward run still
// replaces the empty text at the end of each line it comes to.
TEST_F(RegexTest, ABackwardSearchNextMovesOnFromAnEmptyMatch)
{
    Lines({"abc", "def"});
    LastSearchKind = FindSearch;
    Pattern("$", "bx");
    At(2, 4);
    ASSERT_TRUE(FindMatch(1, true));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 4);
    Pattern("x*", "bx");
    At(2, 4);
    ASSERT_TRUE(FindMatch(1, true));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Col(), 3);

    LastSearchKind = ReplaceSearch;
    Pattern("x*", "bnx");
    Replacement("-");
    At(2, 4);
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"-a-b-c-", "-d-e-f-"}));
}

TEST_F(RegexTest, ALineBlockAndAColumnBlockLimitTheMatches)
{
    Lines({"a1 a2", "a3 a4", "a5 a6"});
    LastSearchKind = ReplaceSearch;
    MarkBlock(LineBlock, 2, 1, 2, BlockEndOfLine);
    Pattern("a(\\d)", "lgnx");
    Replacement("b\\1");
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"a1 a2", "b3 b4", "a5 a6"}));

    MarkBlock(ColumnBlock, 1, 4, 3, 6);
    Pattern("\\w+", "lgnx");
    Replacement("[&]");
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"a1 [a2]", "b3 [b4]", "a5 [a6]"}));
}

TEST_F(RegexTest, AMatchRunningOutOfTheColumnBlockIsPassedOver)
{
    Lines({"abc abcdef"});
    LastSearchKind = FindSearch;
    MarkBlock(ColumnBlock, 1, 1, 1, 8);
    Pattern("[a-z]+", "lx");
    At(1, 4);
    EXPECT_FALSE(FindMatch(0, false)); // each match from column 5 reaches past column 7
    EXPECT_EQ(Col(), 4);
    Pattern("[a-z]{1,3}", "lx");
    ASSERT_TRUE(FindMatch(0, false));
    EXPECT_EQ(Col(), 5);
}

// A pattern without special characters edits exactly as the literal string
// does, also where the line limit cuts the replacement.
TEST_F(RegexTest, APlainPatternReplacesAsTheLiteralStringDoes)
{
    const std::vector<std::string> lines = {std::string(510, 'a') + "bc",
                                            "bc" + std::string(509, 'a') + "bc"};
    std::vector<std::string> results[2];
    for (int regex = 0; regex < 2; ++regex) {
        FreshFile();
        Lines(lines);
        LastSearchKind = ReplaceSearch;
        Pattern("bc", regex ? "gnx" : "gn");
        Replacement("xyz12");
        ReplaceRun(false);
        results[regex] = Text();
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_NE(results[0], lines);
}

TEST_F(RegexTest, ABadPatternIsShownWithItsOffsetAndNothingIsSearched)
{
    Lines({"a(b"});
    LastSearchKind = FindSearch;
    Pattern("a(b", "x");
    backend.watchedRow = 2;
    Keys("<Esc>");
    EXPECT_FALSE(FindMatch(0, false));
    EXPECT_EQ(MessageBuffer, "Bad pattern: missing closing parenthesis at 3");
    EXPECT_TRUE(BoxShown("Bad pattern: missing clo - Press <Esc>")); // cut to 40 columns
    EXPECT_EQ(Col(), 1);

    LastSearchKind = ReplaceSearch;
    Pattern("a(b", "gnx");
    Replacement("x");
    Keys("<Esc>");
    EXPECT_EQ(ReplaceRun(false), 0);
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_EQ(Text(), (std::vector<std::string>{"a(b"}));
    EXPECT_EQ(CurrentBuffer.Modified, 0);
}

TEST_F(RegexTest, ARunawayPatternStopsWithPatternTooComplex)
{
    Lines({std::string(40, 'a') + "b", "aaaa"});
    LastSearchKind = FindSearch;
    Pattern("(a+)+$", "x");
    backend.watchedRow = 2;
    Keys("<Esc>");
    EXPECT_FALSE(FindMatch(0, false));
    EXPECT_TRUE(BoxShown("Pattern too complex - Press <Esc>"));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 1);
}

// With the utf8 encoding a pattern sees characters: a dot takes all the
// bytes of one, caseless matching folds beyond ASCII, and a byte that is no
// part of a character matches nothing but stops nothing.
TEST_F(RegexTest, Utf8TextIsMatchedAsCharacters)
{
    Settings.Encoding = EncodingUtf8;
    Lines({"caf\xC3\xA9 CAF\xC3\x89", "a\xFF"
                                      "b a\xC3\xA9"
                                      "b"});
    LastSearchKind = ReplaceSearch;
    Pattern("caf.", "ignx");
    Replacement("[&]");
    ReplaceRun(false);
    Pattern("a.b", "gnx");
    Replacement("<\\0>");
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"[caf\xC3\xA9] [CAF\xC3\x89]", "a\xFF"
                                                                               "b <a\xC3\xA9"
                                                                               "b>"}));
}

// Words are of every script: \w, \b and \d see letters and digits beyond
// ASCII under utf8, and a bad byte is none.
TEST_F(RegexTest, Utf8WordClassesAreOfEveryScript)
{
    Settings.Encoding = EncodingUtf8;
    Lines({"\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC x\xCE\xA3 a\xE9"
           "b \xD9\xA3"});
    LastSearchKind = ReplaceSearch;
    Pattern("\\b\\w+\\b", "gnx");
    Replacement("<&>");
    ReplaceRun(false);
    Pattern("\\d", "gnx");
    Replacement("#");
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"<\xC3\xA9t\xC3\xA9> <\xE6\x97\xA5\xE6\x9C\xAC> "
                                                "<x\xCE\xA3> <a>\xE9<b> <#>"}));
}

TEST_F(RegexTest, Cp437TextIsMatchedAsBytes)
{
    Settings.Encoding = EncodingCp437;
    Lines({"caf\xC3\xA9"});
    LastSearchKind = ReplaceSearch;
    Pattern("caf..$", "gnx");
    Replacement("x");
    ReplaceRun(false);
    EXPECT_EQ(Text(), (std::vector<std::string>{"x"}));
}

TEST_F(RegexTest, WithoutXTheSameTextIsLiteral)
{
    Lines({"a.c abc"});
    LastSearchKind = FindSearch;
    Pattern("a.c", "g");
    ASSERT_TRUE(FindMatch(0, false));
    EXPECT_FALSE(FindMatch(1, true));
    Pattern("a.c", "gx");
    ASSERT_TRUE(FindMatch(0, false));
    ASSERT_TRUE(FindMatch(1, true));
    EXPECT_EQ(Col(), 5);
}

} // namespace
