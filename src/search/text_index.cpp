#include "search/text_index.h"

#include "base/settings.h"
#include "base/unicode.h"
#include "base/utf8.h"
#include "text/buffer_ring.h"
#include "text/line_columns.h"

#include <algorithm>
#include <cstring>

namespace {

int Advance(int column, uint8_t ch, int tabWidth)
{
    if (ch == '\t' && tabWidth > 0)
        return column + tabWidth - column % tabWidth;
    return column + 1;
}

// One step along stored text from byte `k` of `length`: under utf8 a whole
// character (with its marks) and its columns, under cp437 one byte. Returns
// the bytes taken.
int Step(const uint8_t* text, int k, int length, int& column, int tabWidth)
{
    // An ASCII character has no marks where no mark can follow.
    const bool alone = text[k] < 0x80 && (k + 1 == length || text[k + 1] < FirstZeroWidthLead);
    if (!Utf8Text() || alone || text[k] == '\t') {
        column = Advance(column, text[k], tabWidth);
        return 1;
    }
    int bytes = 0;
    const TextChar c = StoredCharAt(text + k, length - k, bytes);
    column += ColumnsOf(c);
    return bytes;
}

// The characters from byte `from` on, at most `most`, that each take one
// byte and one column. Most lines have no tab and most text is ASCII, so the
// walks take such runs whole. The byte after the run tells whether its last
// character has marks.
int PlainRun(const uint8_t* text, int from, int most, int length)
{
    if (most <= 0)
        return 0;
    return std::min(OneByteColumns(text + from, std::min(most + 1, length - from)), most);
}

} // namespace

int StoredTabWidth()
{
    if (!IsOn(Settings.TabsExpand))
        return 0;
    return UsableTabWidth(unsigned(CurrentBuffer.PhysicalTabWidth));
}

int TextIndexColumn(const uint8_t* text, int n, int tabWidth)
{
    if (tabWidth == 0 && !Utf8Text())
        return n;
    int column = 0;
    for (int k = 0; k < n;) {
        const int run = PlainRun(text, k, n - k, n);
        column += run;
        k += run;
        if (k < n)
            k += Step(text, k, n, column, tabWidth);
    }
    return column;
}

int CursorTextIndex(const uint8_t* text, int length, int column, int tabWidth)
{
    int p = 0;
    int k = 0;
    int last = 0; // where the character under the column starts
    while (p < column && k < length) {
        if (const int run = PlainRun(text, k, std::min(length - k, column - p), length); run > 0) {
            p += run;
            k += run;
            last = k - 1;
            continue;
        }
        last = k;
        k += Step(text, k, length, p, tabWidth);
    }
    if (p < column)
        return k + (column - p);
    return Utf8Text() ? last + 1 : k;
}

int ColumnWalk::ColumnOf(int n)
{
    if (tabWidth == 0 && !Utf8Text())
        return n;
    if (n < index) {
        index = 0;
        column = 0;
    }
    const int end = std::max(length, n);
    while (index < n) {
        const int run = PlainRun(text, index, n - index, end);
        column += run;
        index += run;
        if (index < n)
            index += Step(text, index, end, column, tabWidth);
    }
    return column;
}
