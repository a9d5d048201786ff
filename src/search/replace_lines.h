// Replacing without asking along lines without tabs, a line at a time. A replace through a whole
// file spends most of its time on the way from one match to the next; here each line's matches are
// found in its stored bytes and the line is stored once, as the match-by-match run would leave it.
#pragma once

#include "search/replacement.h"

#include <cstdint>

enum class AlongLines {
    GoOn,   // at a line it does not take: the run goes on match by match
    Ended,  // no match is left in the file
    Limit,  // the replace count is reached
    Failed, // a line could not be stored ("Out of memory" shown)
};

// Whether a run may go on this way: for literal text searched forward
// through the whole file, not for whole words only, with a search string and
// a replacement whose bytes are their columns, and no commit that would turn
// blanks into tabs. The caller asks only once no more questions are asked.
bool CanReplaceAlongLines(const Replacement& replacement);

// From the cursor, which stands just after a replacement on a clean line,
// replaces every match of that line and of the lines below it while each
// line has no tab and stays within 510 bytes, and each match takes a byte a
// column. `count` goes up by one for each. Leaves the cursor, the screen and
// the CurrentLine as the match-by-match run leaves them after the last
// replacement made here, untouched where there was none.
AlongLines ReplaceAlongLines(const Replacement& replacement, int32_t& count);
