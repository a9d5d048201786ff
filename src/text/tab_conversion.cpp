/*
 * Converts between tabs and spaces, with tab stops at multiples of the current buffer's tab width,
 * counted from the start of the text passed in. ExpandTabs writes to a separate destination and
 * obeys TabsExpand. CompressTabs rewrites its input and does not look at that setting.
 */
#include "text/tab_conversion.h"

#include "base/settings.h"
#include "text/buffer_ring.h"

#include <algorithm>
#include <cstring>

static int TabWidth()
{
    return UsableTabWidth(unsigned(CurrentBuffer.PhysicalTabWidth));
}

template <class Char> int ExpandTabs(const uint8_t* text, int length, Char* destination, int limit)
{
    if (!IsOn(Settings.TabsExpand)) {
        // A negative limit copies nothing.
        int copied = std::max(std::min(length, limit), 0);
        std::copy(text, text + copied, destination);
        return copied;
    }
    const int width = TabWidth();
    int out = 0;
    // Runs without a tab are copied whole: most lines have no tab at all.
    for (int i = 0; i < length && out < limit;) {
        const auto* tab =
            static_cast<const uint8_t*>(std::memchr(text + i, '\t', size_t(length - i)));
        const int run = std::min(int(tab != nullptr ? tab - text : length) - i, limit - out);
        std::copy(text + i, text + i + run, destination + out);
        out += run;
        i += run;
        // When the limit cut the run short, the tab was not reached and must not be expanded.
        if (tab == nullptr || text + i != tab || out >= limit)
            break;
        // With width 8, a tab at column offset 3 becomes 5 spaces, and one at offset 8 becomes 8.
        int spaces = std::min(width - out % width, limit - out);
        std::fill(destination + out, destination + out + spaces, Char(' '));
        out += spaces;
        ++i;
    }
    return out;
}

template <class Char> int CompressTabs(Char* text, int length)
{
    const int width = TabWidth();
    int out = 0;
    int pending = 0; // spaces seen since the last tab stop, not yet written
    bool allowed = true;
    for (int i = 0; i < length; ++i) {
        const Char ch = text[i];
        if (allowed && ch == ' ') {
            ++pending;
            if ((i + 1) % width == 0) {
                // With width 8, "ab" and six spaces become "ab" and a tab, while "abcdefg" and one
                // space keep the space.
                text[out++] = pending >= 2 ? '\t' : ' ';
                pending = 0;
            }
            continue;
        }
        // out + pending <= i always, so the spaces never overtake the reading.
        std::fill(text + out, text + out + pending, Char(' '));
        out += pending;
        pending = 0;
        text[out++] = ch;
        // Past a tab, i no longer equals the column, so the stop test above would misplace tabs.
        if (ch == '\'' || ch == '"' || ch == '\t')
            allowed = false;
    }
    std::fill(text + out, text + out + pending, Char(' '));
    return out + pending;
}

template int ExpandTabs<uint8_t>(const uint8_t*, int, uint8_t*, int);
template int ExpandTabs<TextChar>(const uint8_t*, int, TextChar*, int);
template int CompressTabs<uint8_t>(uint8_t*, int);
template int CompressTabs<TextChar>(TextChar*, int);
