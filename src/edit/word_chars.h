// The word-character sets: which characters the word moves, word deletion
// and the whole-word search count as part of a word.
#pragma once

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

inline bool IsWordChar(uint8_t ch)
{
    return (WordCharSet->bits[ch >> 3] >> (ch & 7)) & 1;
}
