#include "text/tab_conversion.h"

#include "base/settings.h"
#include "text/buffer_ring.h"

#include <algorithm>
#include <cstring>

static int TabWidth()
{
    return UsableTabWidth(unsigned(CurrentBuffer.PhysicalTabWidth));
}

int ExpandTabs(const uint8_t* text, int length, uint8_t* destination, int limit)
{
    if (!IsOn(Settings.TabsExpand)) {
        int copied = std::min(length, limit);
        std::memcpy(destination, text, size_t(std::max(copied, 0)));
        return std::max(copied, 0);
    }
    const int width = TabWidth();
    int out = 0;
    for (int i = 0; i < length && out < limit; ++i) {
        if (text[i] != '\t') {
            destination[out++] = text[i];
            continue;
        }
        int spaces = std::min(width - out % width, limit - out);
        std::memset(destination + out, ' ', size_t(spaces));
        out += spaces;
    }
    return out;
}

int CompressTabs(uint8_t* text, int length)
{
    const int width = TabWidth();
    int out = 0;
    int pending = 0; // spaces seen since the last tab stop, not yet written
    bool allowed = true;
    for (int i = 0; i < length; ++i) {
        const uint8_t ch = text[i];
        if (allowed && ch == ' ') {
            ++pending;
            if ((i + 1) % width == 0) {
                text[out++] = pending >= 2 ? '\t' : ' ';
                pending = 0;
            }
            continue;
        }
        // out + pending <= i always, so the spaces never overtake the reading.
        std::memset(text + out, ' ', size_t(pending));
        out += pending;
        pending = 0;
        text[out++] = ch;
        if (ch == '\'' || ch == '"' || ch == '\t')
            allowed = false;
    }
    std::memset(text + out, ' ', size_t(pending));
    return out + pending;
}
