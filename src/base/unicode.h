// What the editor asks about a Unicode character, answered from the tables
// of unicode_data.h, never from the C library's locale data: a terminal's
// widths follow the Unicode data, and the locale may have none.
#pragma once

#include <cstdint>

// Columns a printable character takes on a terminal: 0 for a combining mark
// or a format character (it goes with the character before it), 2 for a
// wide or fullwidth character or an emoji, 1 for the others.
int CharWidth(char32_t cp);

// Below U+0300 every character is one column wide, so no byte below CCh,
// the first byte of U+0300 in UTF-8, starts a character of no width: ASCII
// followed by such a byte has no mark to carry.
constexpr char32_t FirstCombiningMark = 0x300;
constexpr uint8_t FirstZeroWidthLead = 0xCC;

// Letters, marks and decimal digits of every script: what words are made of.
bool IsWordLetter(char32_t cp);

// The simple case mappings; a character without one maps to itself.
char32_t UpperCaseOf(char32_t cp);
char32_t LowerCaseOf(char32_t cp);
// The form case-insensitive comparison uses: "É", "é" fold alike, so do
// "K", "k" and the Kelvin sign.
char32_t CaseFoldOf(char32_t cp);
