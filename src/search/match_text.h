// Looking for the search string in a stretch of one line's stored text.
#pragma once

#include <cstdint>

// The 1-based position of the first occurrence of SearchString that starts
// and ends inside characters first..last (1-based, inclusive) of `text`; 0
// when there is none. With ignoreCase a character matches either form of
// its FoldedPattern entry.
int MatchText(const uint8_t* text, int first, int last, bool ignoreCase);
