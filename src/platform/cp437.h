// Code page 437: the character set of every byte the editor shows.
//
// Each byte is drawn as its PC glyph, also 00h-1Fh and 7Fh (the smiley, the
// note, the house), so no byte of a file ever reaches a terminal as a control
// character. Both backends and the screen dump use this one table.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character of each CP437 byte. 00h and FFh, blank on a PC, give
// U+0020 and U+00A0.
extern const char32_t Cp437ToUnicode[256];

// Appends the byte's glyph to `out` as UTF-8.
void AppendCp437AsUtf8(std::string& out, uint8_t byte);

// The CP437 byte that shows this character, or -1 when CP437 has none. Takes
// the printable characters and the glyphs of the table; a control character
// (below U+0020, or U+007F) has no byte.
int UnicodeToCp437(char32_t ch);
