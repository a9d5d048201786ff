// What a match becomes, as stored bytes and as columns. Literal text is the
// same for every match of a replace run and is made once; a pattern's
// replacement is made for each match from its groups.
#pragma once

#include "base/text_char.h"
#include "text/line_node.h"

#include <cstdint>

struct Replacement {
    uint8_t bytes[MaxLineLength];
    int byteCount;
    TextChar columns[MaxLineLength];
    int count;
    bool plain; // each byte is a column of its own (text/line_columns.h)
};

// ReplaceString, its pattern groups filled in for a pattern search.
void MakeReplacement(Replacement& made);
