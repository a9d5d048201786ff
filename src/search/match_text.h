// Looking for the search string in a stretch of one line's stored text.
#pragma once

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
