// The search under utf8: it sees characters, in the columns they take.
#include "search/replace_run.h"
#include "search_fixture.h"

namespace {

// Runs finds and replacements over text whose characters differ in bytes, columns and case. The
// fixture switches the encoding to utf8; each test then loads fresh lines, sets the pattern and
// the search kind, and starts the search. Finds are judged by the cursor and FoundWidth left
// behind, replacements by the stored lines.
class Utf8Search : public SearchFixture {
  protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // Comes after the base SetUp, so that nothing done there can undo it.
        Settings.Encoding = EncodingUtf8;
    }
};

struct Utf8FindCase {
    const char* name;
    std::vector<std::string> lines;
    int col; // cursor before, on line 1
    const char* pattern;
    const char* options;
    int32_t foundLine; // 0: not found
    int foundCol;
    // In display columns, not bytes: two wide characters of six bytes give 4.
    int foundWidth;
};

// Expected columns add up display widths: two wide characters fill 1 to 4 and the blank 5, so "ab"
// is found at 6. Without g a search from column 1 passes over the character there; with g it can
// match it. Literals break after \x89 because the C of COLE would be read as another hex digit.
const Utf8FindCase Utf8FindCases[] = {
    {"I: the capital accent matches",
     {"x", "une \xC3\x89"
           "COLE"},
     1,
     "\xC3\xA9"
     "cole",
     "i",
     2,
     5,
     5},
    {"I: the small accent matches",
     {"x", "l'\xC3\xA9"
           "cole"},
     1,
     "\xC3\x89"
     "COLE",
     "i",
     2,
     3,
     5},
    {"without I the case counts",
     {"\xC3\x89"
      "COLE",
      "\xC3\xA9"
      "cole"},
     1,
     "\xC3\xA9"
     "cole",
     "",
     2,
     1,
     5},
    {"I: the Kelvin sign is a k",
     {"\xE2\x84\xAA"
      "m"},
     1,
     "km",
     "ig",
     1,
     1,
     2},
    {"I: Greek", {"x \xCE\xA3\xCE\xA9\xCE\xA3"}, 1, "\xCF\x83\xCF\x89\xCF\x82", "i", 1, 3, 3},
    {"columns after wide characters", {"\xE6\x97\xA5\xE6\x9C\xAC ab"}, 1, "ab", "", 1, 6, 2},
    {"a wide match is two columns each",
     {"ab \xE6\x97\xA5\xE6\x9C\xAC"},
     1,
     "\xE6\x97\xA5\xE6\x9C\xAC",
     "",
     1,
     4,
     4},
    {"the character under the cursor is skipped whole",
     {"\xE6\x97\xA5\xE6\x97\xA5"},
     1,
     "\xE6\x97\xA5",
     "",
     1,
     3,
     2},
    {"a character is not matched without its mark", {"e\xCC\x81 e"}, 1, "e", "g", 1, 3, 1},
    {"nor a mark without its character", {"e\xCC\x81"}, 1, "\xCC\x81", "g", 0, 0, 0},
    {"W: letters of every script are word characters",
     {"\xC3\xA9t\xC3\xA9", "x\xC3\xA9t", "\xC3\xA9t!"},
     1,
     "\xC3\xA9t",
     "wg",
     3,
     1,
     2},
    {"W: a bad byte is no word character",
     {"\xE9"
      "ab"},
     1,
     "ab",
     "wg",
     1,
     2,
     2},
    {"after a bad byte", {"\xE6\xC3\xA9"}, 1, "\xC3\xA9", "g", 1, 2, 1},
};

TEST_F(Utf8Search, TheSearchSeesCharacters)
{
    for (const Utf8FindCase& c : Utf8FindCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        At(1, c.col);
        Pattern(c.pattern, c.options);
        LastSearchKind = FindSearch;
        const bool found = FindMatch(1, false);
        EXPECT_EQ(found, c.foundLine != 0);
        // The zeros of a not-found row are no position to compare with.
        if (!found)
            continue;
        EXPECT_EQ(LineNo(), c.foundLine);
        EXPECT_EQ(Col(), c.foundCol);
        EXPECT_EQ(FoundWidth, c.foundWidth);
    }
}

TEST_F(Utf8Search, ReplacingCharactersOfOtherWidthsKeepsTheRestOfTheLine)
{
    struct Case {
        std::string line;
        const char* pattern;
        const char* replacement;
        std::string result;
    };
    // The last case trades six bytes for six but five columns for four, so the second match shifts
    // from column 7 to 6 once the first is replaced.
    const Case cases[] = {
        {"a\xE6\x97\xA5z", "\xE6\x97\xA5", "x", "axz"},
        {"axz", "x", "\xE6\x97\xA5", "a\xE6\x97\xA5z"},
        {"\xC3\x89"
         "cole \xC3\xA9"
         "cole",
         "\xC3\xA9"
         "cole",
         "\xE5\xAD\xA6\xE6\xA0\xA1", "\xE5\xAD\xA6\xE6\xA0\xA1 \xE5\xAD\xA6\xE6\xA0\xA1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FreshFile();
        Lines({c.line});
        Pattern(c.pattern, "ign");
        std::strcpy(ReplaceString, c.replacement);
        // Counted in bytes: one wide character gives 3.
        ReplaceLength = int(std::strlen(c.replacement));
        LastSearchKind = ReplaceSearch;
        ReplaceRun(false);
        EXPECT_EQ(Text(), std::vector<std::string>{c.result});
    }
}

} // namespace
