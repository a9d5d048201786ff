/*
 * Holds the state that the prompts, the search and the replace run share, and derives the folded
 * pattern and the option flags from typed text. FoldPattern reads SearchString up to SearchLength,
 * so both must be set before it runs.
 */
#include "search/search_state.h"

#include <cctype>
#include <cstdint>
#include <cstring>

char SearchString[SearchTextSize];
int SearchLength;
int FoundWidth;
uint8_t FoldedPattern[SearchTextSize][2];
bool SearchFlags[SearchFlagCount];
int32_t ReplaceLimit;
bool ReplaceLimitGiven;
uint8_t LastSearchKind;
int FoundLength;
int FoundIndex;

void InitSearch()
{
    std::memset(SearchString, 0, sizeof SearchString);
    SearchLength = 0;
    FoundWidth = 0;
    std::memset(FoldedPattern, 0, sizeof FoldedPattern);
    std::memset(SearchFlags, 0, sizeof SearchFlags);
    ReplaceLimit = 0;
    ReplaceLimitGiven = false;
    LastSearchKind = NoSearchYet;
    FoundLength = 0;
    FoundIndex = 0;
}

void FoldPattern()
{
    for (int i = 0; i < SearchLength; ++i) {
        const uint8_t ch = uint8_t(SearchString[i]);
        // 'Q' (81) gives the pair 113 and 81; a digit or a byte from 128 up goes into both places
        // unchanged.
        FoldedPattern[i][0] = ch >= 'A' && ch <= 'Z' ? uint8_t(ch + ('a' - 'A')) : ch;
        FoldedPattern[i][1] = ch >= 'a' && ch <= 'z' ? uint8_t(ch - ('a' - 'A')) : ch;
    }
}

void ParseOptions(const char* options)
{
    // ReplaceLimit itself keeps its old value, so it counts only while this is true.
    ReplaceLimitGiven = false;
    const char* digit = options;
    while (*digit != 0 && !std::isdigit(uint8_t(*digit)))
        ++digit;
    if (std::isdigit(uint8_t(*digit))) {
        // For "g25n" the limit goes 0, 2, 25 and stops at the n; digits further on are not read.
        int32_t limit = 0;
        // The prompt holds 8 characters; a longer text saturates instead of wrapping.
        for (; std::isdigit(uint8_t(*digit)); ++digit)
            limit = limit > (INT32_MAX - 9) / 10 ? INT32_MAX : limit * 10 + (*digit - '0');
        ReplaceLimit = limit;
        ReplaceLimitGiven = true;
    }
    // Every flag is set afresh, so a letter left out turns its flag off.
    for (int flag = 0; flag < SearchFlagCount; ++flag) {
        const char letter = SearchFlagLetters[flag];
        bool found = false;
        for (const char* p = options; *p != 0 && !found; ++p)
            found = std::tolower(uint8_t(*p)) == letter;
        SearchFlags[flag] = found;
    }
}
