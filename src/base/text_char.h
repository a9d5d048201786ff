// The character one column of a line holds: 32 bits that stand alone, so a
// column is copied, compared and stored like a byte, wherever it goes.
//
// Under cp437 a column holds a byte, 00h-FFh, its code page 437 glyph.
// Under utf8 it holds one of:
// - a code point, U+0000-U+10FFFF: a character of a well-formed sequence;
// - WideTail: the second column of the wide character in the column before;
// - a bad byte, BadByteBase + the byte: a byte that is part of no
//   well-formed sequence, kept as it is;
// - a cluster, ClusterBase + its number: a character and the combining marks
//   that go with it, in the cluster table.
// ASCII is the same value in both, so a test for a blank or a tab reads the
// same under either.
#pragma once

#include <cstdint>

using TextChar = uint32_t;

constexpr TextChar WideTail = 0x110000;
constexpr TextChar BadByteBase = 0x110100;
constexpr TextChar ClusterBase = 0x200000;

// A cluster holds at most this many code points; a mark beyond them starts
// a column of its own.
constexpr int MaxClusterLength = 16;

constexpr bool IsCodePoint(TextChar c)
{
    return c < WideTail;
}

constexpr bool IsBadByte(TextChar c)
{
    return c >= BadByteBase && c < BadByteBase + 256;
}

constexpr bool IsCluster(TextChar c)
{
    return c >= ClusterBase;
}

constexpr TextChar BadByte(uint8_t byte)
{
    return BadByteBase + byte;
}

constexpr uint8_t BadByteValue(TextChar c)
{
    return uint8_t(c - BadByteBase);
}

// A code point drawn as a control character: C0, DEL and C1.
constexpr bool IsControlCode(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// The cluster of these code points (count 2..MaxClusterLength), the same
// value for the same code points.
TextChar MakeCluster(const char32_t* codes, int count);
// A cluster's code points: their number, and where they are.
int ClusterLength(TextChar cluster);
const char32_t* ClusterCodes(TextChar cluster);

// The code point that says what the column is: a cluster's first; 0 for a
// wide character's tail and for a bad byte.
char32_t BaseOf(TextChar c);

// The bytes a utf8 column stands for in the stored text: the UTF-8 form of
// its code points, a bad byte itself, nothing for a tail. `out` has room
// for MaxTextCharBytes.
constexpr int MaxTextCharBytes = 4 * MaxClusterLength;
int EncodeTextChar(TextChar c, uint8_t* out);
