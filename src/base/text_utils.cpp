/*
 * Converts between numbers and decimal text, and wraps byte copying, comparing and searching for
 * shared use. The block wrappers skip the library call for a count of zero, so null pointers are
 * allowed then. The searches return positions counted from 1, leaving 0 for not found.
 */
#include "base/text_utils.h"

#include <climits>
#include <cstring>

int32_t ParseNumber(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // The limit on the magnitude: one more on the negative side.
    const int64_t limit = negative ? -int64_t(INT32_MIN) : INT32_MAX;
    // Kept in 64 bits and cut to the limit after each digit, so more digits cannot overflow it;
    // 2147483648 gives 2147483647, but with a minus sign it is exact.
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit)
            value = limit;
    }
    return int32_t(negative ? -value : value);
}

int FormatNumber(uint32_t value, char* text)
{
    char reversed[FormatNumberSize];
    int count = 0;
    // Runs at least once, so zero still gets its digit. Digits come out lowest first: 305 is
    // collected as 5, 0, 3 and then reversed.
    do {
        reversed[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        text[i] = reversed[count - 1 - i];
    text[count] = '\0';
    return count;
}

int CompareBytes(const void* a, const void* b, size_t count)
{
    const int order = count == 0 ? 0 : std::memcmp(a, b, count);
    // memcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

void CopyBytes(void* destination, const void* source, size_t count)
{
    if (count != 0)
        std::memcpy(destination, source, count);
}

void MoveBytes(void* destination, const void* source, size_t count)
{
    if (count != 0)
        std::memmove(destination, source, count);
}

void FillBytes(void* destination, uint8_t value, size_t count)
{
    if (count != 0)
        std::memset(destination, value, count);
}

size_t FindByte(const char* text, size_t count, char byte)
{
    // The NUL ends the search before the comparison, so looking for a NUL itself gives 0.
    for (size_t i = 0; i < count && text[i] != '\0'; ++i)
        if (text[i] == byte)
            return i + 1;
    return 0;
}

size_t FindWord(const uint16_t* words, size_t count, uint16_t value)
{
    for (size_t i = 0; i < count; ++i)
        if (words[i] == value)
            return i + 1;
    return 0;
}
