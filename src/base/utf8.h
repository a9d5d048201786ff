// UTF-8, the one decoder and encoder the text and the screen share.
#pragma once

#include <cstdint>

constexpr int MaxUtf8Length = 4;

// The length (1 to 4) of the well-formed UTF-8 sequence that starts the
// `available` bytes at `text`, its character in `cp`; 0 when the first byte
// starts none: a stray continuation byte, a lead byte that no well-formed
// sequence has (C0h, C1h, F5h-FFh), an overlong form, a surrogate, a code
// beyond U+10FFFF, or a sequence cut short.
int DecodeUtf8(const uint8_t* text, int available, char32_t& cp);

// Writes the UTF-8 form of `cp` (a code point up to U+10FFFF) and returns
// its length.
int EncodeUtf8(char32_t cp, uint8_t* out);

// The length of the UTF-8 form of `cp`.
constexpr int Utf8Length(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// The bytes of ASCII that `length` bytes of text start with, stopping also
// at a tab where `stopAtTab`: the stretch a reader can take a byte a column
// without decoding. Reads eight bytes at a time.
int AsciiRun(const uint8_t* text, int length, bool stopAtTab);
