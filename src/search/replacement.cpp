/*
 * Builds the stored bytes first and then measures the columns from those same bytes, so the two
 * forms agree.
 */
#include "search/replacement.h"

#include "search/regex_match.h"
#include "search/replace_run.h"
#include "search/search_state.h"
#include "text/line_columns.h"

#include <cstring>

void MakeReplacement(Replacement& made)
{
    if (Flag(RegexFlag)) {
        made.byteCount = ExpandReplacement(ReplaceString, ReplaceLength, made.bytes, MaxLineLength);
    } else {
        made.byteCount = ReplaceLength;
        std::memcpy(made.bytes, ReplaceString, size_t(ReplaceLength));
    }
    made.count = BytesToColumns(made.bytes, made.byteCount, made.columns, MaxLineLength);
    // The one-byte run must reach the last byte, so a single character that breaks it makes this
    // false.
    made.plain = OneByteColumns(made.bytes, made.byteCount) == made.byteCount;
}
