// The pieces under the search engine: option letters and counts, the case
// folding, matching in a stretch of text, display columns against indexes.
#include "search/match_text.h"
#include "search/search_state.h"
#include "search/text_index.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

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
