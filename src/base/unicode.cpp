#include "base/unicode.h"

#include "base/unicode_data.h"

#include <algorithm>

namespace {

bool InRanges(const CodeRange* ranges, size_t count, char32_t cp)
{
    const CodeRange* end = ranges + count;
    const CodeRange* at = std::upper_bound(
        ranges, end, cp, [](char32_t c, const CodeRange& range) { return c < range.first; });
    return at != ranges && cp <= (at - 1)->last;
}

char32_t Mapped(const CaseMapping* map, size_t count, char32_t cp)
{
    const CaseMapping* end = map + count;
    const CaseMapping* at = std::lower_bound(
        map, end, cp, [](const CaseMapping& entry, char32_t c) { return entry.from < c; });
    return at != end && at->from == cp ? at->to : cp;
}

} // namespace

int CharWidth(char32_t cp)
{
    // The soft hyphen too is one column: it shows. The tables need not be
    // asked.
    if (cp < FirstCombiningMark)
        return 1;
    if (InRanges(ZeroWidthRanges, ZeroWidthRangesCount, cp))
        return 0;
    return InRanges(WideRanges, WideRangesCount, cp) ? 2 : 1;
}

bool IsWordLetter(char32_t cp)
{
    return InRanges(WordRanges, WordRangesCount, cp);
}

char32_t UpperCaseOf(char32_t cp)
{
    return Mapped(UpperCaseMap, UpperCaseMapCount, cp);
}

char32_t LowerCaseOf(char32_t cp)
{
    return Mapped(LowerCaseMap, LowerCaseMapCount, cp);
}

char32_t CaseFoldOf(char32_t cp)
{
    // ASCII folds only A-Z, to a-z; a search that ignores case asks about
    // every letter of the text.
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
    return Mapped(CaseFoldMap, CaseFoldMapCount, cp);
}
