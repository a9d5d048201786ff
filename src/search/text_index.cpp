#include "search/text_index.h"

#include "base/settings.h"
#include "text/buffer_ring.h"

namespace {

int Advance(int column, uint8_t ch, int tabWidth)
{
    if (ch == '\t' && tabWidth > 0)
        return column + tabWidth - column % tabWidth;
    return column + 1;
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
    if (tabWidth == 0)
        return n;
    int column = 0;
    for (int k = 0; k < n; ++k)
        column = Advance(column, text[k], tabWidth);
    return column;
}

int CursorTextIndex(const uint8_t* text, int length, int column, int tabWidth)
{
    int p = 0;
    int k = 0;
    while (p < column && k < length) {
        p = Advance(p, text[k], tabWidth);
        ++k;
    }
    return p < column ? k + (column - p) : k;
}

int ColumnWalk::ColumnOf(int n)
{
    if (tabWidth == 0)
        return n;
    if (n < index) {
        index = 0;
        column = 0;
    }
    for (; index < n; ++index)
        column = Advance(column, text[index], tabWidth);
    return column;
}
