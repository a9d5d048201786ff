#include "text/line_columns.h"

#include "base/settings.h"
#include "base/unicode.h"
#include "base/utf8.h"
#include "platform/cp437.h"
#include "text/buffer_ring.h"
#include "text/line_node.h"
#include "text/tab_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One character of UTF-8 text: its column character, the bytes it takes,
// and whether it is wide.
struct Utf8Char {
    TextChar c;
    int bytes;
    bool wide;
};

// Reads the character at the start of `length` bytes (at least one): a bad
// byte alone, a control character alone, or a character with the marks
// that go with it, whose code points go to `codes` (`count` of them); its
// `c` is the first of them. It changes nothing shared.
Utf8Char ScanUtf8Char(const uint8_t* text, int length, char32_t* codes, int& count)
{
    char32_t cp = 0;
    const int n = DecodeUtf8(text, length, cp);
    count = 0;
    if (n == 0)
        return {BadByte(text[0]), 1, false};
    codes[count++] = cp;
    if (IsControlCode(cp))
        return {cp, n, false};
    int i = n;
    while (i < length && count < MaxClusterLength && text[i] >= FirstZeroWidthLead) {
        char32_t mark = 0;
        const int m = DecodeUtf8(text + i, length - i, mark);
        if (m == 0 || IsControlCode(mark) || CharWidth(mark) != 0)
            break;
        codes[count++] = mark;
        i += m;
    }
    return {cp, i, CharWidth(cp) == 2};
}

// The same with a character with marks as its cluster.
Utf8Char ReadUtf8Char(const uint8_t* text, int length)
{
    char32_t codes[MaxClusterLength];
    int count = 0;
    Utf8Char read = ScanUtf8Char(text, length, codes, count);
    if (count > 1)
        read.c = MakeCluster(codes, count);
    return read;
}

// Its bytes and width only.
Utf8Char MeasureUtf8Char(const uint8_t* text, int length)
{
    char32_t codes[MaxClusterLength];
    int count = 0;
    return ScanUtf8Char(text, length, codes, count);
}

// The UTF-8 reading of a line. With a tab width, tabs become blanks up to
// the next stop; with 0 a tab is one column.
int Utf8ToColumns(const uint8_t* text, int length, TextChar* columns, int limit, int tabWidth)
{
    int out = 0;
    int i = 0;
    while (i < length && out < limit) {
        // ASCII a byte a column, but for the last before a byte that may
        // start a mark that goes with it.
        int run = AsciiRun(text + i, length - i, tabWidth > 0);
        if (i + run < length && text[i + run] >= FirstZeroWidthLead)
            --run;
        run = std::min(run, limit - out);
        if (run > 0) {
            std::copy(text + i, text + i + run, columns + out);
            out += run;
            i += run;
            continue;
        }
        const uint8_t byte = text[i];
        if (byte >= 0xC2 && byte < FirstZeroWidthLead && i + 1 < length &&
            (text[i + 1] & 0xC0) == 0x80 && (i + 2 == length || text[i + 2] < FirstZeroWidthLead)) {
            // A character below U+0300 in two bytes, which no mark follows:
            // the letters of the Latin scripts, read without the decoder.
            columns[out++] = TextChar((byte & 0x1F) << 6 | (text[i + 1] & 0x3F));
            i += 2;
        } else if (byte == '\t' && tabWidth > 0) {
            const int spaces = std::min(tabWidth - out % tabWidth, limit - out);
            std::fill(columns + out, columns + out + spaces, TextChar(' '));
            out += spaces;
            ++i;
        } else {
            const Utf8Char read = ReadUtf8Char(text + i, length - i);
            if (out + (read.wide ? 2 : 1) > limit)
                break;
            columns[out++] = read.c;
            if (read.wide)
                columns[out++] = WideTail;
            i += read.bytes;
        }
    }
    return out;
}

// Columns taken sixteen, then four at a time where all are ASCII: each is
// its byte.
template <int Block> bool AllAscii(const TextChar* columns)
{
    TextChar any = 0;
    for (int k = 0; k < Block; ++k)
        any |= columns[k];
    return any < 0x80;
}

// Writes the bytes of `Block` ASCII columns; false, and nothing written,
// where one is beyond ASCII.
template <int Block> bool StoreAsciiBlock(const TextChar* columns, uint8_t* out)
{
#if defined(__SSE2__)
    if constexpr (Block == 16) {
        __m128i quarters[4];
        for (int k = 0; k < 4; ++k)
            quarters[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 4 * k));
        const __m128i any = _mm_or_si128(_mm_or_si128(quarters[0], quarters[1]),
                                         _mm_or_si128(quarters[2], quarters[3]));
        // Above 7Fh, or with the sign bit set, which the comparison misses.
        if (_mm_movemask_epi8(_mm_cmpgt_epi32(any, _mm_set1_epi32(0x7F))) != 0 ||
            _mm_movemask_epi8(any) != 0)
            return false;
        // Narrowed twice, 32 bits to 16 and 16 to 8: below 80h nothing
        // saturates.
        const __m128i low = _mm_packs_epi32(quarters[0], quarters[1]);
        const __m128i high = _mm_packs_epi32(quarters[2], quarters[3]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
        return true;
    }
#endif
    if (!AllAscii<Block>(columns))
        return false;
    std::copy(columns, columns + Block, out);
    return true;
}

// Copies the ASCII columns from `i` on in blocks of `Block` while they fit.
template <int Block>
void CopyAsciiBlocks(const TextChar* columns, int count, uint8_t* out, int room, int& i,
                     int& length)
{
    while (i + Block <= count && length + Block <= room &&
           StoreAsciiBlock<Block>(columns + i, out + length)) {
        i += Block;
        length += Block;
    }
}

int TabWidthForColumns()
{
    return IsOn(Settings.TabsExpand) ? UsableTabWidth(unsigned(CurrentBuffer.PhysicalTabWidth)) : 0;
}

} // namespace

int StoredToColumns(const uint8_t* text, int length, TextChar* columns, int limit)
{
    if (!Utf8Text())
        return ExpandTabs(text, length, columns, limit);
    return Utf8ToColumns(text, length, columns, limit, TabWidthForColumns());
}

int BytesToColumns(const uint8_t* text, int length, TextChar* columns, int limit)
{
    if (!Utf8Text()) {
        const int count = std::max(0, std::min(length, limit));
        std::copy(text, text + count, columns);
        return count;
    }
    return Utf8ToColumns(text, length, columns, limit, 0);
}

int ColumnsToStored(const TextChar* columns, int count, uint8_t* out, int room)
{
    if (!Utf8Text()) {
        const int length = std::max(0, std::min(count, room));
        for (int i = 0; i < length; ++i)
            out[i] = uint8_t(columns[i]);
        return length;
    }
    int length = 0;
    int i = 0;
    while (i < count) {
        CopyAsciiBlocks<16>(columns, count, out, room, i, length);
        CopyAsciiBlocks<4>(columns, count, out, room, i, length);
        if (i == count)
            break;
        const TextChar c = columns[i];
        if (c < 0x80 && length < room) {
            out[length++] = uint8_t(c);
            ++i;
            continue;
        }
        // A code point of two bytes, without the encoder.
        if (c >= 0x80 && c < 0x800 && length + 2 <= room) {
            out[length++] = uint8_t(0xC0 | c >> 6);
            out[length++] = uint8_t(0x80 | (c & 0x3F));
            ++i;
            continue;
        }
        uint8_t bytes[MaxTextCharBytes];
        const int n = EncodeTextChar(c, bytes);
        if (length + n > room)
            break;
        std::copy(bytes, bytes + n, out + length);
        length += n;
        ++i;
    }
    return length;
}

int ColumnsThatFit(const TextChar* columns, int count, int room)
{
    if (!Utf8Text())
        return std::max(0, std::min(count, room));
    int length = 0;
    for (int i = 0; i < count; ++i) {
        uint8_t bytes[MaxTextCharBytes];
        length += columns[i] < 0x80 ? 1 : EncodeTextChar(columns[i], bytes);
        if (length > room)
            return i;
    }
    return count;
}

StoredPiece StoredFormOf(const TextChar* columns, int count)
{
    static uint8_t bytes[MaxLineBytes];
    return {bytes, ColumnsToStored(columns, count, bytes, MaxLineBytes)};
}

TextChar ColumnOfCp437(uint8_t code)
{
    return Utf8Text() && code >= 0x20 ? TextChar(Cp437ToUnicode[code]) : TextChar(code);
}

int Cp437OfColumn(TextChar c)
{
    if (!Utf8Text() || c < 0x20)
        return int(c);
    return IsCodePoint(c) ? UnicodeToCp437(c) : -1;
}

TextChar StoredCharAt(const uint8_t* text, int length, int& bytes)
{
    if (!Utf8Text() || (text[0] < 0x80 && (length == 1 || text[1] < FirstZeroWidthLead))) {
        bytes = 1;
        return text[0];
    }
    const Utf8Char read = ReadUtf8Char(text, length);
    bytes = read.bytes;
    return read.c;
}

TextChar StoredCharBefore(const uint8_t* text, int index)
{
    if (index <= 0)
        return 0;
    if (!Utf8Text() || text[index - 1] < 0x80)
        return text[index - 1];
    for (int start = index - 2; start >= 0 && start >= index - MaxUtf8Length; --start) {
        char32_t cp = 0;
        if (DecodeUtf8(text + start, index - start, cp) == index - start)
            return cp;
    }
    return BadByte(text[index - 1]);
}

int CharBytesAt(const uint8_t* text, int length)
{
    if (length <= 0)
        return 0;
    return Utf8Text() ? MeasureUtf8Char(text, length).bytes : 1;
}

int PieceOfColumns(const uint8_t* text, int length, int columns, int maxBytes)
{
    if (!Utf8Text())
        return std::min({length, columns, maxBytes});
    int taken = 0;
    int bytes = 0;
    while (bytes < length) {
        int width = 1;
        int size = 1;
        if (text[bytes] >= 0x80 || (bytes + 1 < length && text[bytes + 1] >= 0x80)) {
            const Utf8Char read = MeasureUtf8Char(text + bytes, length - bytes);
            width = read.wide ? 2 : 1;
            size = read.bytes;
        }
        if (bytes > 0 && (taken + width > columns || bytes + size > maxBytes))
            break;
        taken += width;
        bytes += size;
    }
    return bytes;
}

int ColumnsOf(TextChar c)
{
    if (c < FirstCombiningMark)
        return 1;
    return Utf8Text() && !IsBadByte(c) && c != WideTail && CharWidth(BaseOf(c)) == 2 ? 2 : 1;
}

int OneByteColumns(const uint8_t* text, int length)
{
    if (length == 0)
        return 0;
    if (!Utf8Text()) {
        const void* tab = std::memchr(text, '\t', size_t(length));
        return tab != nullptr ? int(static_cast<const uint8_t*>(tab) - text) : length;
    }
    int k = AsciiRun(text, length, true);
    if (k < length && text[k] >= FirstZeroWidthLead && k > 0)
        --k;
    return k;
}

bool AllNarrow(const TextChar* columns, int count)
{
    // Below U+0300 every character is one column: most text is told by
    // what its columns have together.
    TextChar any = 0;
    for (int i = 0; i < count; ++i)
        any |= columns[i];
    if (any < FirstCombiningMark)
        return true;
    return std::all_of(columns, columns + count,
                       [](TextChar c) { return ColumnsOf(c) == 1 && c != WideTail; });
}

int CharStart(const TextChar* columns, int length, int col)
{
    if (Utf8Text() && col > 1 && col <= length && columns[col - 1] == WideTail)
        return col - 1;
    return col;
}
