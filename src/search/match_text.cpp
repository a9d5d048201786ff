#include "search/match_text.h"

#include "base/settings.h"
#include "base/text_char.h"
#include "base/unicode.h"
#include "base/unicode_data.h"
#include "base/utf8.h"
#include "search/search_state.h"
#include "text/line_columns.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool FoldedEqual(const uint8_t* text, int from, int count)
{
    for (int k = from; k < count; ++k)
        if (text[k] != FoldedPattern[k][0] && text[k] != FoldedPattern[k][1])
            return false;
    return true;
}

// Sixteen bytes side by side; a comparison gives 0xFF where they are equal.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

Bytes16 Load(const uint8_t* at)
{
    Bytes16 bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

// Bit i set where byte i is: one bit per byte.
unsigned BitsOf(Bytes16 bytes)
{
#if defined(__SSE2__)
    __m128i lanes;
    std::memcpy(&lanes, &bytes, sizeof lanes);
    return unsigned(_mm_movemask_epi8(lanes));
#else
    unsigned bits = 0;
    for (int i = 0; i < 16; ++i)
        bits |= bytes[i] != 0 ? 1u << i : 0u;
    return bits;
#endif
}

// The pattern's first and last characters, each in its one or two forms.
struct Ends {
    uint8_t first[2];
    uint8_t last[2];

    bool Match(const uint8_t* at, int length) const
    {
        return (at[0] == first[0] || at[0] == first[1]) &&
               (at[length - 1] == last[0] || at[length - 1] == last[1]);
    }
};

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
    const int end = length - 1;
    const Ends ends = ignoreCase ? Ends{{FoldedPattern[0][0], FoldedPattern[0][1]},
                                        {FoldedPattern[end][0], FoldedPattern[end][1]}}
                                 : Ends{{pattern[0], pattern[0]}, {pattern[end], pattern[end]}};
    auto matches = [&](const uint8_t* at) {
        return ends.Match(at, length) &&
               (ignoreCase ? FoldedEqual(at, 1, end)
                           : std::memcmp(at + 1, pattern + 1, size_t(length - 1)) == 0);
    };
    // A candidate needs `length` characters from its start up to `last`.
    const uint8_t* at = text + first - 1;
    const uint8_t* const stop = text + last - length + 1;
    if (stop - at < 16) {
        for (; at < stop; ++at) {
            at = NextCandidate(at, stop, ends.first[0], ends.first[1]);
            if (at == nullptr)
                return 0;
            if (matches(at))
                return int(at - text) + 1;
        }
        return 0;
    }
    // Sixteen candidates at a time, kept where both their first and their
    // last characters match; the last block ends at the last candidate.
    for (const uint8_t* block = at;; block += 16) {
        const bool final = stop - block <= 16;
        if (final)
            block = stop - 16;
        const Bytes16 head = Load(block);
        const Bytes16 tail = Load(block + end);
        const Bytes16 both = ((head == ends.first[0]) | (head == ends.first[1])) &
                             ((tail == ends.last[0]) | (tail == ends.last[1]));
        // Those before `at` were looked at already.
        unsigned bits = BitsOf(both) & (0xFFFFu << (block < at ? at - block : 0));
        for (; bits != 0; bits &= bits - 1) {
            const uint8_t* candidate = block + __builtin_ctz(bits);
            if (matches(candidate))
                return int(candidate - text) + 1;
        }
        if (final)
            return 0;
        at = block + 16;
    }
}

// ---- UTF-8, case folded ------------------------------------------------------

namespace {

// The pattern's characters folded: a code point, or a bad byte (which
// matches only itself).
TextChar FoldedCodes[SearchTextSize];
int FoldedCount = 0;
// The bytes that can start a text character folding like the pattern's
// first: its own forms, and the lead bytes of the others that fold to it.
bool Leads[256];
// The pattern the two were made from: a replace looks for it again on every
// line, and finding the leads reads the whole folding table.
char FoldedFrom[SearchTextSize];
int FoldedFromLength = -1;
// The ASCII bytes among the leads, where there are at most two (the same
// twice for one, 80h for none): the scan takes sixteen bytes at a time,
// keeping those and every byte beyond ASCII.
bool FewAsciiLeads = false;
uint8_t AsciiLeads[2];
// The folded pattern is ASCII, and no character beyond ASCII folds to one
// of its characters (as the Kelvin sign does to k): then it matches what
// ASCII's two cases match, and the search for them finds it.
bool AsciiFolding = false;

TextChar Folded(TextChar c)
{
    return IsCodePoint(c) ? CaseFoldOf(c) : c;
}

// The code point or bad byte at the start of `length` bytes, and its bytes.
TextChar CodeAt(const uint8_t* text, int length, int& bytes)
{
    if (text[0] < 0x80) {
        bytes = 1;
        return text[0];
    }
    char32_t cp = 0;
    bytes = DecodeUtf8(text, length, cp);
    if (bytes == 0) {
        bytes = 1;
        return BadByte(text[0]);
    }
    return cp;
}

void MarkLead(TextChar c)
{
    uint8_t bytes[MaxTextCharBytes];
    if (EncodeTextChar(c, bytes) > 0)
        Leads[bytes[0]] = true;
}

void FindAsciiLeads()
{
    int count = 0;
    uint8_t found[3] = {0x80, 0x80, 0x80};
    for (int b = 0; b < 0x80 && count < 3; ++b)
        if (Leads[b])
            found[count++] = uint8_t(b);
    FewAsciiLeads = count <= 2;
    AsciiLeads[0] = found[0];
    AsciiLeads[1] = count == 2 ? found[1] : found[0];
}

// The index of the first byte of `text` from `at` on, before `end`, that is
// a lead; -1 where none.
int NextLead(const uint8_t* text, int at, int end)
{
#if defined(__SSE2__)
    if (FewAsciiLeads) {
        const __m128i first = _mm_set1_epi8(char(AsciiLeads[0]));
        const __m128i second = _mm_set1_epi8(char(AsciiLeads[1]));
        for (; end - at >= 16; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            // An equal byte compares as FFh: its high bit is set, as it is in
            // a byte beyond ASCII.
            const __m128i kept = _mm_or_si128(
                bytes, _mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second)));
            for (unsigned bits = unsigned(_mm_movemask_epi8(kept)); bits != 0; bits &= bits - 1)
                if (Leads[text[at + std::countr_zero(bits)]])
                    return at + std::countr_zero(bits);
        }
    }
#endif
    for (; at < end; ++at)
        if (Leads[text[at]])
            return at;
    return -1;
}

} // namespace

void PrepareFoldedPattern()
{
    if (FoldedFromLength == SearchLength &&
        std::memcmp(FoldedFrom, SearchString, size_t(SearchLength)) == 0)
        return;
    FoldedFromLength = SearchLength;
    std::memcpy(FoldedFrom, SearchString, size_t(SearchLength));
    const auto* pattern = reinterpret_cast<const uint8_t*>(SearchString);
    FoldedCount = 0;
    for (int i = 0; i < SearchLength && FoldedCount < SearchTextSize;) {
        int bytes = 0;
        FoldedCodes[FoldedCount++] = Folded(CodeAt(pattern + i, SearchLength - i, bytes));
        i += bytes;
    }
    std::fill(std::begin(Leads), std::end(Leads), false);
    FewAsciiLeads = false;
    AsciiFolding =
        std::all_of(FoldedCodes, FoldedCodes + FoldedCount, [](TextChar c) { return c < 0x80; });
    for (size_t k = 0; AsciiFolding && k < CaseFoldMapCount; ++k)
        if (CaseFoldMap[k].from >= 0x80 && CaseFoldMap[k].to < 0x80 &&
            std::find(FoldedCodes, FoldedCodes + FoldedCount, CaseFoldMap[k].to) !=
                FoldedCodes + FoldedCount)
            AsciiFolding = false;
    if (FoldedCount == 0)
        return;
    const TextChar first = FoldedCodes[0];
    MarkLead(first);
    if (!IsCodePoint(first)) {
        FindAsciiLeads();
        return;
    }
    MarkLead(UpperCaseOf(first));
    for (size_t k = 0; k < CaseFoldMapCount; ++k)
        if (CaseFoldMap[k].to == first)
            MarkLead(CaseFoldMap[k].from);
    FindAsciiLeads();
}

int FoldedPatternLength()
{
    return FoldedCount;
}

int MatchFolded(const uint8_t* text, int first, int last, int& count)
{
    if (FoldedCount == 0 || first < 1)
        return 0;
    if (AsciiFolding) {
        count = SearchLength;
        return MatchText(text, first, last, true);
    }
    const int end = last - FoldedCount + 1;
    for (int at = first - 1; (at = NextLead(text, at, end)) >= 0; ++at) {
        int i = at;
        int k = 0;
        while (k < FoldedCount && i < last) {
            // ASCII, most text, folds without the tables.
            if (const uint8_t byte = text[i]; byte < 0x80) {
                if (TextChar(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte) !=
                    FoldedCodes[k])
                    break;
                ++i;
                ++k;
                continue;
            }
            int bytes = 0;
            const TextChar c = CodeAt(text + i, last - i, bytes);
            if (Folded(c) != FoldedCodes[k])
                break;
            i += bytes;
            ++k;
        }
        if (k == FoldedCount) {
            count = i - at;
            return at + 1;
        }
    }
    return 0;
}

bool FoldsAsAscii()
{
    return AsciiFolding;
}

int MatchLiteral(const uint8_t* text, int first, int last, bool ignoreCase, int& count)
{
    if (Utf8Text() && ignoreCase && !AsciiFolding)
        return MatchFolded(text, first, last, count);
    count = SearchLength;
    return MatchText(text, first, last, ignoreCase);
}

bool TakesWholeCharactersAmongMarks(const uint8_t* text, int length, int at, int count)
{
    const int begin = at - 1;
    const int end = begin + count;
    if (end < length && text[end] >= FirstZeroWidthLead) {
        int bytes = 0;
        const TextChar after = StoredCharAt(text + end, length - end, bytes);
        if (IsCodePoint(after) && !IsControlCode(after) && CharWidth(after) == 0)
            return false;
    }
    if (begin > 0 && count > 0 && text[begin] >= FirstZeroWidthLead) {
        int bytes = 0;
        const TextChar first = StoredCharAt(text + begin, length - begin, bytes);
        const TextChar before = StoredCharBefore(text, begin);
        if (IsCodePoint(first) && CharWidth(BaseOf(first)) == 0 && IsCodePoint(before) &&
            !IsControlCode(before))
            return false;
    }
    return true;
}
