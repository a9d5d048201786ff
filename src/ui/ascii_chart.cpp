#include "ui/ascii_chart.h"

#include "display/video.h"
#include "text/line_pool.h"
#include "ui/pick_list.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Columns of an item, 0-based.
constexpr int HexColumn = 5;
constexpr int GlyphColumn = 10;

// The box spans screen columns 10 to 25: the item and the blank before it,
// two columns of room and the frame. The title stands above the columns.
constexpr int ChartLeft = 10;
constexpr int ChartWidth = 16;
constexpr char ChartTitle[] = "Dec Hex Chr";

constexpr size_t ParagraphsFor(size_t bytes)
{
    return (bytes + 15) / 16;
}

// The table and the cells saved under the box, which runs from the top row
// to the bottom row of the screen, must both fit the largest free block.
bool RoomForChart()
{
    size_t rows = size_t(std::min(ScreenRowsInUse, AsciiCodeCount + 2));
    size_t savedCells = rows * ChartWidth * sizeof(Cell);
    return PoolLargestFree() >= ParagraphsFor(AsciiTableSize) + ParagraphsFor(savedCells);
}

} // namespace

void FillAsciiTable(char* table)
{
    std::memset(table, ' ', AsciiTableSize);
    for (int code = 0; code < AsciiCodeCount; ++code) {
        char* item = table + size_t(code) * AsciiItemLength;
        if (code >= 100)
            item[0] = char('0' + code / 100);
        if (code >= 10)
            item[1] = char('0' + code / 10 % 10);
        item[2] = char('0' + code % 10);
        item[HexColumn] = HexDigits[code >> 4];
        item[HexColumn + 1] = HexDigits[code & 15];
        item[GlyphColumn] = char(code);
    }
}

int16_t AsciiChart()
{
    if (!RoomForChart())
        return 0;
    PoolAddr block = PoolAlloc(AsciiTableSize);
    if (block == NullAddr)
        return 0;
    char* table = PoolAt<char>(block);
    FillAsciiTable(table);
    // The chart opens on code 0 every time; picking an item does nothing.
    PickListBox chart{.title = ChartTitle,
                      .left = ChartLeft,
                      .top = 1,
                      .width = AsciiItemLength,
                      .items = table,
                      .count = AsciiCodeCount,
                      .itemLength = AsciiItemLength,
                      .hotkeys = nullptr,
                      .lastCommand = CommandId::NoCommand,
                      .selected = 1,
                      .wrap = false,
                      .glyphItems = true};
    PickList(chart);
    PoolFree(block, AsciiTableSize);
    return 1;
}
