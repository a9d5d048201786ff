#include "display/start_screen.h"

#include "display/video.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// One text at a column and row of the text area, 1-based.
struct StartEntry {
    uint8_t column;
    uint8_t row;
    std::string_view text;
};

// Laid out for the 78 x 23 text area inside the frame of an 80 x 25 screen;
// other screens get the same layout moved to the middle of their text area.
constexpr int LayoutWidth = 78;
constexpr int LayoutHeight = 23;

constexpr StartEntry Centred(uint8_t row, std::string_view text)
{
    return StartEntry{uint8_t((LayoutWidth - int(text.size())) / 2 + 1), row, text};
}

constexpr StartEntry StartText[] = {
    Centred(9, "Tavlo " TAVLO_VERSION),
    Centred(11, "A small full-screen text editor for the Linux terminal"),
    Centred(14, "Open a file, then press F1 for help."),
};

constexpr size_t StoredSize()
{
    size_t size = 1; // the terminating zero byte
    for (const StartEntry& entry : StartText)
        size += 3 + entry.text.size();
    return size;
}

// The stored form: column, row, length and the characters of each entry,
// every byte with bit 7 inverted, and a zero byte at the end.
constexpr std::array<uint8_t, StoredSize()> StoreStartText()
{
    std::array<uint8_t, StoredSize()> table{};
    size_t at = 0;
    for (const StartEntry& entry : StartText) {
        table[at++] = entry.column ^ 0x80;
        table[at++] = entry.row ^ 0x80;
        table[at++] = uint8_t(entry.text.size()) ^ 0x80;
        for (char c : entry.text)
            table[at++] = uint8_t(c) ^ 0x80;
    }
    table[at] = 0;
    return table;
}

constexpr std::array<uint8_t, StoredSize()> StartScreenTable = StoreStartText();

constexpr bool OnlyTheLastByteIsZero()
{
    for (size_t i = 0; i + 1 < StartScreenTable.size(); ++i)
        if (StartScreenTable[i] == 0)
            return false;
    return StartScreenTable.back() == 0;
}
static_assert(OnlyTheLastByteIsZero(), "a stored byte of 0 would end the table early");

} // namespace

void DrawStartScreen()
{
    TextAreaOutput();
    DrawColor = 7;
    ClearOutputWindow();
    const int width = OutputWindow.Width(), height = OutputWindow.Height();
    const int columnShift = (width - LayoutWidth) / 2, rowShift = (height - LayoutHeight) / 2;
    char text[256];
    for (size_t at = 0; StartScreenTable[at] != 0;) {
        int column = StartScreenTable[at] ^ 0x80;
        int row = StartScreenTable[at + 1] ^ 0x80;
        int length = StartScreenTable[at + 2] ^ 0x80;
        for (int i = 0; i < length; ++i)
            text[i] = char(StartScreenTable[at + 3 + size_t(i)] ^ 0x80);
        at += 3 + size_t(length);
        // A text is shown whole or not at all: on a narrow screen it moves
        // left to stay inside the text area, and one wider than all of it,
        // like a row below the area, is left out.
        row += rowShift;
        column = std::max(1, std::min(column + columnShift, width - length + 1));
        if (row < 1 || row > height || length > width)
            continue;
        SetWritePosition(column, row);
        WriteText(text, length, length);
    }
}
