// Looking for the search string in a stretch of one line's stored text.
#pragma once

#include "base/settings.h"
#include "base/unicode.h"

#include <cstdint>

// The 1-based position of the first occurrence of SearchString that starts
// and ends inside characters first..last (1-based, inclusive) of `text`; 0
// when there is none. With ignoreCase a character matches either form of
// its FoldedPattern entry.
int MatchText(const uint8_t* text, int first, int last, bool ignoreCase);

// Under utf8, Ignore-case compares characters by their case folding: "É"
// matches "é", the Kelvin sign "k". Builds the folded pattern from
// SearchString; a literal search runs it before it scans.
void PrepareFoldedPattern();
// The 1-based position of the first occurrence of the folded pattern that
// starts and ends inside bytes first..last of `text`, its byte count in
// `count` (which may differ from SearchLength); 0 when there is none.
int MatchFolded(const uint8_t* text, int first, int last, int& count);
// The fewest bytes a folded match takes: one for each character.
int FoldedPatternLength();

// The first occurrence of SearchString in bytes first..last of `text` as a
// literal search finds it: under utf8 with ignoreCase by the folded
// pattern, otherwise MatchText. Its byte count goes to `count`.
int MatchLiteral(const uint8_t* text, int first, int last, bool ignoreCase, int& count);

// Whether the folded pattern matches just what ASCII's two cases of its
// letters match: it is ASCII, and nothing beyond ASCII folds to one of its
// characters (as the Kelvin sign does to k).
bool FoldsAsAscii();

// Whether a match of `count` bytes from byte `at` (1-based) of a line's
// `length` stored bytes takes whole characters: under utf8 it neither starts
// with a mark that goes with the character before it nor leaves the marks of
// its last character behind. Under cp437 always.
bool TakesWholeCharactersAmongMarks(const uint8_t* text, int length, int at, int count);
inline bool TakesWholeCharacters(const uint8_t* text, int length, int at, int count)
{
    // Only a byte from FirstZeroWidthLead up can start a mark.
    const int end = at - 1 + count;
    if (!Utf8Text() || ((end >= length || text[end] < FirstZeroWidthLead) &&
                        (at == 1 || count == 0 || text[at - 1] < FirstZeroWidthLead)))
        return true;
    return TakesWholeCharactersAmongMarks(text, length, at, count);
}
