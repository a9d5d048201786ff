// The word-character sets: which characters the word moves, word deletion
// and the whole-word search count as part of a word.
#pragma once

#include "base/settings.h"
#include "base/text_char.h"
#include "base/unicode.h"

#include <cstdint>

// 256 bits, one per character: bit c % 8 of byte c / 8.
struct WordCharBits {
    uint8_t bits[32];
};

// Letters, digits and the underscore.
extern const WordCharBits WordCharsStandard;
// Every printable ASCII character a file name may hold.
extern const WordCharBits WordCharsFileName;

// The set in force; WordCharsStandard at start.
extern const WordCharBits* WordCharSet;

void InitWordChars();

// Under utf8 a character beyond ASCII is a word character when it is a
// letter, mark or digit of any script, in either set; bad bytes and tails
// never are.
inline bool IsWordChar(TextChar c)
{
    if (c < 0x80 || (c < 0x100 && !Utf8Text()))
        return (WordCharSet->bits[c >> 3] >> (c & 7)) & 1;
    return Utf8Text() && IsWordLetter(BaseOf(c));
}
