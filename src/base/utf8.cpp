#include "base/utf8.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

int DecodeUtf8(const uint8_t* text, int available, char32_t& cp)
{
    if (available <= 0)
        return 0;
    const uint8_t lead = text[0];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    int length;
    char32_t value;
    // The second byte's range rules out overlong forms, surrogates and codes
    // beyond U+10FFFF before the value is built.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (available < length || text[1] < low || text[1] > high)
        return 0;
    value = (value << 6) | (text[1] & 0x3F);
    for (int i = 2; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (text[i] & 0x3F);
    }
    cp = value;
    return length;
}

int EncodeUtf8(char32_t cp, uint8_t* out)
{
    if (cp < 0x80) {
        out[0] = uint8_t(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = uint8_t(0xC0 | (cp >> 6));
        out[1] = uint8_t(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = uint8_t(0xE0 | (cp >> 12));
        out[1] = uint8_t(0x80 | ((cp >> 6) & 0x3F));
        out[2] = uint8_t(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = uint8_t(0xF0 | (cp >> 18));
    out[1] = uint8_t(0x80 | ((cp >> 12) & 0x3F));
    out[2] = uint8_t(0x80 | ((cp >> 6) & 0x3F));
    out[3] = uint8_t(0x80 | (cp & 0x3F));
    return 4;
}

namespace {

constexpr uint64_t EveryByte(uint8_t byte)
{
    return 0x0101010101010101ull * byte;
}

// The high bit of each of the eight bytes that is zero; the lowest one
// set is the first zero byte (those above it may be set wrongly).
constexpr uint64_t ZeroBytes(uint64_t bytes)
{
    return (bytes - EveryByte(1)) & ~bytes & EveryByte(0x80);
}

// Bits at the bytes of the eight where an ASCII run stops; the lowest set
// is the first of them. The word is read with its first byte lowest, also
// on a big-endian machine.
uint64_t RunStops(const uint8_t* at, bool stopAtTab)
{
    uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    if constexpr (std::endian::native == std::endian::big)
        bytes = __builtin_bswap64(bytes);
    const uint64_t stops = bytes & EveryByte(0x80);
    return stopAtTab ? stops | ZeroBytes(bytes ^ EveryByte('\t')) : stops;
}

} // namespace

int AsciiRun(const uint8_t* text, int length, bool stopAtTab)
{
    if (length < 8) {
        int n = 0;
        while (n < length && text[n] < 0x80 && !(stopAtTab && text[n] == '\t'))
            ++n;
        return n;
    }
    int n = 0;
#if defined(__SSE2__)
    if (length >= 16) {
        // Sixteen bytes at a time: a byte beyond ASCII has its sign bit set.
        const __m128i tabs = _mm_set1_epi8('\t');
        const auto stopsAt = [&](int at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            unsigned stops = unsigned(_mm_movemask_epi8(bytes));
            if (stopAtTab)
                stops |= unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tabs)));
            return stops;
        };
        for (; n + 16 <= length; n += 16)
            if (const unsigned stops = stopsAt(n))
                return n + std::countr_zero(stops);
        if (n == length)
            return length;
        // The last sixteen bytes, the first of them looked at already: a
        // stop can only be in the others.
        const unsigned stops = stopsAt(length - 16) >> (16 - (length - n));
        return stops != 0 ? n + std::countr_zero(stops) : length;
    }
#endif
    for (; n + 8 <= length; n += 8)
        if (const uint64_t stops = RunStops(text + n, stopAtTab))
            return n + std::countr_zero(stops) / 8;
    // The last eight bytes, the first of them looked at already: a stop can
    // only be in the others.
    const uint64_t stops = RunStops(text + length - 8, stopAtTab);
    return stops != 0 ? length - 8 + std::countr_zero(stops) / 8 : length;
}
