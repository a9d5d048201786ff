// Small number and byte routines shared by the file code and the editor.
#pragma once

#include <cstddef>
#include <cstdint>

// Skips blanks and tabs, takes an optional sign and the decimal digits up to
// the first non-digit. The value saturates at the 32-bit limits instead of
// wrapping, so an answer too large for the caller is refused by the caller's
// own range check, never turned into a small number. No digits give 0.
int32_t ParseNumber(const char* text);

// Room FormatNumber needs: ten digits and the NUL.
constexpr size_t FormatNumberSize = 11;

// Decimal without leading zeros ("0" for zero), NUL-terminated in `text`,
// which holds at least FormatNumberSize bytes. Returns the digit count.
int FormatNumber(uint32_t value, char* text);

// The next multiple of `width` above `position`.
constexpr int NextTabStop(int position, int width)
{
    return position + width - position % width;
}

// -1, 0 or 1 by the first differing byte, compared as unsigned.
int CompareBytes(const void* a, const void* b, size_t count);
// Ranges must not overlap.
void CopyBytes(void* destination, const void* source, size_t count);
// Correct also when the ranges overlap.
void MoveBytes(void* destination, const void* source, size_t count);
void FillBytes(void* destination, uint8_t value, size_t count);
// 1-based position of `byte` in the first `count` bytes of `text`, stopping at
// a NUL; 0 when it is not there.
size_t FindByte(const char* text, size_t count, char byte);
// 1-based position of `value` in `count` words; 0 when it is not there.
size_t FindWord(const uint16_t* words, size_t count, uint16_t value);
