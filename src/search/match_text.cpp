#include "search/match_text.h"

#include "search/search_state.h"

#include <cstring>

namespace {

bool FoldedEqual(const uint8_t* text, int from, int count)
{
    for (int k = from; k < count; ++k)
        if (text[k] != FoldedPattern[k][0] && text[k] != FoldedPattern[k][1])
            return false;
    return true;
}

// The first candidate at or after `at` whose first character matches; null
// past `end`. The pattern's first character has one or two forms.
const uint8_t* NextCandidate(const uint8_t* at, const uint8_t* end, uint8_t lower, uint8_t upper)
{
    if (at >= end)
        return nullptr;
    if (lower == upper)
        return static_cast<const uint8_t*>(std::memchr(at, lower, size_t(end - at)));
    for (; at < end; ++at)
        if (*at == lower || *at == upper)
            return at;
    return nullptr;
}

} // namespace

int MatchText(const uint8_t* text, int first, int last, bool ignoreCase)
{
    const int length = SearchLength;
    if (length == 0 || first < 1 || last - first + 1 < length)
        return 0;
    const auto* pattern = reinterpret_cast<const uint8_t*>(SearchString);
    const uint8_t lower = ignoreCase ? FoldedPattern[0][0] : pattern[0];
    const uint8_t upper = ignoreCase ? FoldedPattern[0][1] : pattern[0];
    // A candidate needs `length` characters from its start up to `last`.
    const uint8_t* end = text + last - length + 1;
    for (const uint8_t* at = text + first - 1;; ++at) {
        at = NextCandidate(at, end, lower, upper);
        if (at == nullptr)
            return 0;
        const bool rest = ignoreCase ? FoldedEqual(at, 1, length)
                                     : std::memcmp(at + 1, pattern + 1, size_t(length - 1)) == 0;
        if (rest)
            return int(at - text) + 1;
    }
}
