// The pieces under the search engine: option letters and counts, the case
// folding, matching in a stretch of text, display columns against indexes.
#include "base/settings.h"
#include "search/match_text.h"
#include "search/search_state.h"
#include "search/text_index.h"
#include "text/line_columns.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void SetPattern(const char* text)
{
    std::strcpy(SearchString, text);
    SearchLength = int(std::strlen(text));
    FoldPattern();
}

const uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

struct OptionsCase {
    const char* text;
    const char* flags; // the letters of the flags that must be set, in flag order
    bool limitGiven;
    int32_t limit;
};

constexpr OptionsCase OptionsCases[] = {
    {"IG", "ig", false, 0},
    {"", "", false, 0},
    {"bUwNgL", "buwngl", false, 0},
    {"xyz", "x", false, 0}, // y and z name no flag; x is the pattern option
    {"1G", "g", true, 1},
    {"n12x34", "nx", true, 12},
    {"0", "", true, 0},
    // Wider than 16 bits: the count stays what was typed.
    {"40000", "", true, 40000},
    {"99999999", "", true, 99999999},
    {"123456789012", "", true, INT32_MAX},
};

TEST(SearchOptions, LettersSetFlagsAndTheFirstDigitsGiveTheLimit)
{
    InitSearch();
    for (const OptionsCase& c : OptionsCases) {
        ReplaceLimit = -5;
        ParseOptions(c.text);
        std::string flags;
        for (int flag = 0; flag < SearchFlagCount; ++flag)
            if (SearchFlags[flag])
                flags += SearchFlagLetters[flag];
        EXPECT_EQ(flags, c.flags) << c.text;
        EXPECT_EQ(ReplaceLimitGiven, c.limitGiven) << c.text;
        if (c.limitGiven) {
            EXPECT_EQ(ReplaceLimit, c.limit) << c.text;
        }
    }
}

TEST(SearchOptions, FoldingChangesOnlyAsciiLetters)
{
    SetPattern("aZ_\x84");
    const uint8_t expected[4][2] = {{'a', 'A'}, {'z', 'Z'}, {'_', '_'}, {0x84, 0x84}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FoldedPattern[i][0], expected[i][0]) << i;
        EXPECT_EQ(FoldedPattern[i][1], expected[i][1]) << i;
    }
}

struct MatchCase {
    const char* pattern;
    const char* text;
    int first, last;
    bool ignoreCase;
    int expected;
};

constexpr MatchCase MatchCases[] = {
    {"ab", "xxabxab", 1, 7, false, 3},
    {"ab", "xxabxab", 4, 7, false, 6},
    {"ab", "xxabxab", 1, 3, false, 0}, // the occurrence must end inside the stretch
    {"ab", "xxabxab", 1, 4, false, 3},
    {"aab", "aaab", 1, 4, false, 2}, // a failed candidate moves on by one
    {"ab", "xAbaB", 1, 5, false, 0},
    {"ab", "xAbaB", 1, 5, true, 2},
    {"ab", "xAbaB", 3, 5, true, 4},
    {"a_1", "A_1", 1, 3, true, 1},
    {"\x84x", "\x84X", 1, 2, true, 1}, // only the ASCII letter folds
    {"\x84x", "\x94x", 1, 2, true, 0},
    {"x", "", 1, 0, false, 0},
    {"abc", "ab", 1, 2, true, 0},
};

TEST(MatchText, FindsTheFirstOccurrenceInsideTheStretch)
{
    for (const MatchCase& c : MatchCases) {
        SetPattern(c.pattern);
        const std::string text = c.text;
        EXPECT_EQ(MatchText(Bytes(text), c.first, c.last, c.ignoreCase), c.expected)
            << c.pattern << " in " << c.text << " " << c.first << ".." << c.last;
    }
}

// The first place where every character of the pattern matches, tried
// position by position: what the search must find however it looks.
int PlainMatch(const std::string& text, int first, int last, bool ignoreCase)
{
    const int length = SearchLength;
    for (int at = first; length > 0 && at + length - 1 <= last; ++at) {
        bool all = true;
        for (int k = 0; k < length && all; ++k) {
            const uint8_t ch = uint8_t(text[size_t(at + k - 1)]);
            all = ignoreCase ? ch == FoldedPattern[k][0] || ch == FoldedPattern[k][1]
                             : ch == uint8_t(SearchString[k]);
        }
        if (all)
            return at;
    }
    return 0;
}

// Lines of a few letters, so that occurrences, near misses and runs of the
// pattern's first and last letters fall at every place of long stretches.
TEST(MatchText, AgreesWithAPlainScanOverLongStretches)
{
    const char* patterns[] = {"a", "ab", "aba", "abAB", "aaaab", "bAbab", "abcab"};
    uint32_t seed = 3;
    for (const char* pattern : patterns) {
        SetPattern(pattern);
        for (int round = 0; round < 300; ++round) {
            std::string text;
            seed = seed * 1103515245 + 12345;
            const int length = int(seed >> 16) % 80;
            for (int i = 0; i < length; ++i) {
                seed = seed * 1103515245 + 12345;
                text += "abcAB"[(seed >> 16) % 5];
            }
            seed = seed * 1103515245 + 12345;
            const int first = length > 0 ? 1 + int(seed >> 16) % length : 1;
            const int last = length - int(seed >> 24) % 3;
            for (bool ignoreCase : {false, true})
                ASSERT_EQ(MatchText(Bytes(text), first, last, ignoreCase),
                          PlainMatch(text, first, last, ignoreCase))
                    << pattern << " in " << text << " " << first << ".." << last << " "
                    << ignoreCase;
        }
    }
}

struct IndexCase {
    const char* text;
    int tabWidth;
    int index;  // stored character, 1-based
    int column; // where it ends
};

constexpr IndexCase IndexCases[] = {
    {"abc", 0, 2, 2},  {"\tab", 0, 2, 2},   {"\tab", 8, 1, 8},    {"\tab", 8, 2, 9},
    {"x\ty", 4, 3, 5}, {"abc\td", 4, 4, 4}, {"abcd\te", 4, 5, 8}, {"", 8, 0, 0},
};

TEST(TextIndex, ColumnsAndIndexesAgreeAcrossTabs)
{
    for (const IndexCase& c : IndexCases) {
        const std::string text = c.text;
        EXPECT_EQ(TextIndexColumn(Bytes(text), c.index, c.tabWidth), c.column)
            << c.text << " " << c.index;
        if (c.index > 0) {
            EXPECT_EQ(CursorTextIndex(Bytes(text), int(text.size()), c.column, c.tabWidth), c.index)
                << c.text << " " << c.column;
        }
        ColumnWalk walk{Bytes(text), c.tabWidth};
        walk.ColumnOf(int(text.size()));
        EXPECT_EQ(walk.ColumnOf(c.index), c.column) << "walking back " << c.text;
    }
}

// Columns counted one character at a time, a tab reaching the next stop.
int PlainColumn(const std::string& text, int n, int tabWidth)
{
    int column = 0;
    for (int k = 0; k < n; ++k)
        column = text[size_t(k)] == '\t' && tabWidth > 0 ? column + tabWidth - column % tabWidth
                                                         : column + 1;
    return column;
}

// Long runs without a tab between tabs, as in most lines: the column of
// every character, the character under every column, from a fresh walk and
// from one that went past it.
TEST(TextIndex, LongRunsBetweenTabsAgreeWithColumnsCountedOneByOne)
{
    const std::string texts[] = {std::string(70, 'x'), "abc\t" + std::string(40, 'y') + "\t\tz",
                                 "\t" + std::string(33, 'q') + "\t"};
    for (const std::string& text : texts) {
        for (int tabWidth : {0, 4, 8}) {
            const int length = int(text.size());
            ColumnWalk walk{Bytes(text), tabWidth};
            for (int n = 0; n <= length; ++n) {
                const int column = PlainColumn(text, n, tabWidth);
                ASSERT_EQ(TextIndexColumn(Bytes(text), n, tabWidth), column) << n;
                ASSERT_EQ(walk.ColumnOf(n), column) << n;
                ColumnWalk back{Bytes(text), tabWidth};
                back.ColumnOf(length);
                ASSERT_EQ(back.ColumnOf(n), column) << n;
                if (n > 0) {
                    ASSERT_EQ(CursorTextIndex(Bytes(text), length, column, tabWidth), n) << n;
                }
            }
            ASSERT_EQ(CursorTextIndex(Bytes(text), length, PlainColumn(text, length, tabWidth) + 7,
                                      tabWidth),
                      length + 7);
        }
    }
}

// Under utf8, columns counted a whole character at a time in the first
// `limit` bytes: the column where the character holding byte n - 1 ends,
// and where each character starts.
struct Utf8Walk {
    std::vector<int> ends;   // by byte: the column its character ends in
    std::vector<int> starts; // by byte: where its character starts
};

Utf8Walk WalkByCharacters(const std::string& text, int limit, int tabWidth)
{
    Utf8Walk walk;
    int column = 0;
    for (int k = 0; k < limit;) {
        int bytes = 0;
        const TextChar c = StoredCharAt(Bytes(text) + k, limit - k, bytes);
        column = c == '\t' && tabWidth > 0 ? column + tabWidth - column % tabWidth
                                           : column + ColumnsOf(c);
        walk.ends.insert(walk.ends.end(), size_t(bytes), column);
        walk.starts.insert(walk.starts.end(), size_t(bytes), k);
        k += bytes;
    }
    return walk;
}

// ASCII runs that end on a character with marks, on a wide one, on a bad
// byte or a tab: a run may not take the character its marks go with.
TEST(TextIndex, Utf8RunsEndBeforeTheCharacterTheMarksGoWith)
{
    Settings.Encoding = EncodingUtf8;
    const std::string texts[] = {
        std::string(40, 'x') + "e\xCC\x81" + std::string(30, 'y'),
        "ab\xCC\x81\xCC\x82"
        "cd\tz\xE6\xBC\xA2w",
        "\xCC\x81" + std::string(20, 'q') + "\x80" + std::string(19, 'r') + "\t\t",
        "a\xC3\xA9"
        "b\xF0\x9F\x98\x80" +
            std::string(17, 'c') + "\xE2\x82",
    };
    for (const std::string& text : texts) {
        for (int tabWidth : {0, 4, 8}) {
            const int length = int(text.size());
            const Utf8Walk whole = WalkByCharacters(text, length, tabWidth);
            ColumnWalk walk{Bytes(text), tabWidth, 0, 0, length};
            for (int n = 1; n <= length; ++n) {
                SCOPED_TRACE(std::to_string(n) + " bytes, tab width " + std::to_string(tabWidth));
                const int column = WalkByCharacters(text, n, tabWidth).ends.back();
                ASSERT_EQ(TextIndexColumn(Bytes(text), n, tabWidth), column);
                ASSERT_EQ(walk.ColumnOf(n), whole.ends[size_t(n - 1)]);
                ColumnWalk back{Bytes(text), tabWidth, 0, 0, length};
                back.ColumnOf(length);
                ASSERT_EQ(back.ColumnOf(n), whole.ends[size_t(n - 1)]);
            }
            for (int column = 1, k = 0; k < length; ++column) {
                while (whole.ends[size_t(k)] < column)
                    ++k;
                ASSERT_EQ(CursorTextIndex(Bytes(text), length, column, tabWidth),
                          whole.starts[size_t(k)] + 1)
                    << "column " << column;
                if (column == whole.ends.back())
                    break;
            }
        }
    }
    Settings.Encoding = EncodingCp437;
}

TEST(TextIndex, CursorInsideATabOrBeyondTheText)
{
    const std::string text = "\tab";
    EXPECT_EQ(CursorTextIndex(Bytes(text), 3, 1, 8), 1); // inside the tab
    EXPECT_EQ(CursorTextIndex(Bytes(text), 3, 5, 8), 1);
    EXPECT_EQ(CursorTextIndex(Bytes(text), 3, 11, 8), 4); // just after the b
    EXPECT_EQ(CursorTextIndex(Bytes(text), 3, 15, 8), 8);
    EXPECT_EQ(CursorTextIndex(Bytes(text), 0, 3, 8), 3);
}

} // namespace
