// Replace: every occurrence of SearchString found by the search engine
// becomes ReplaceString, asking before each one unless told otherwise.
#pragma once

#include "search/search_state.h"

#include <cstdint>

extern char ReplaceString[SearchTextSize]; // NUL-terminated; may be empty
extern int ReplaceLength;

// An empty replacement, as at start-up.
void InitReplace();

// One replace run from the cursor: again is true when SearchNext repeats the
// last Replace. Ends with the "N changes made." message; 1 when at least
// one replacement was made.
int16_t ReplaceRun(bool again);
