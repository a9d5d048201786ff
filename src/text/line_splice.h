// Replacing part of the cursor line by splicing its stored bytes. A replace
// through a whole file changes nearly every line this way, and turning each
// of them into columns and back would cost more than the change itself.
#pragma once

#include "base/text_char.h"

#include <cstdint>

// `matchColumns` columns from the cursor, which are the `matchBytes` stored
// bytes from byte `matchIndex` (0-based), become the `count` columns of
// `bytes`, their stored form.
struct LineSplice {
    int matchIndex;
    int matchBytes;
    int matchColumns;
    const uint8_t* bytes;
    int byteCount;
    const TextChar* columns;
    int count;
};

// Whether SpliceCursorLine can make the change: the cursor line is a real
// line, clean, held whole in the CurrentLine and without a tab (a commit
// stores a tab as the blanks it shows); the match lies in it; each column of
// the match and of the new text takes one column; the result fits in a line;
// and no commit would turn its blanks into tabs. Then the bytes a commit of
// the edited columns would store are the old ones with the new spliced in.
bool CanSpliceCursorLine(const LineSplice& splice);

// Makes the change as the column edits would: the columns the match and the
// new text both have are overwritten, the rest of the match deleted or the
// rest of the new text inserted, the block marks following, the cursor just
// after the new text. Then stores the line, its trailing blanks stripped as
// a commit strips them. False when no node could be had ("Out of memory"
// shown): the edit stays in the CurrentLine, dirty, for the next commit.
bool SpliceCursorLine(const LineSplice& splice);
