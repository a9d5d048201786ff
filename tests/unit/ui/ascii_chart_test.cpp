#include "screen_fixture.h"
#include "text/line_pool.h"
#include "ui/ascii_chart.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(AsciiTable, EachItemIsDecimalHexAndTheByte)
{
    std::vector<char> table(AsciiTableSize, 'x');
    FillAsciiTable(table.data());
    struct Case {
        int code;
        std::string item;
    };
    const Case cases[] = {
        {0, std::string("  0  00   \0", 11)},
        {9, "  9  09   \t"},
        {10, " 10  0A   \n"},
        {65, " 65  41   A"},
        {99, " 99  63   c"},
        {100, "100  64   d"},
        {200, "200  C8   \xC8"},
        {255, "255  FF   \xFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(&table[size_t(c.code) * AsciiItemLength], AsciiItemLength), c.item)
            << c.code;
}

// The chart on the fixture's 40 x 12 screen: the box is columns 10 to 25 and
// rows 1 to 12, so ten items show, on rows 2 to 11.
class AsciiChartTest : public ScreenFixture {
  protected:
    static constexpr int LastItemRow = 11;
    // The item row as it shows inside the box: the blank before the item,
    // the 11 characters, two blanks.
    static std::string ItemRow(int code)
    {
        std::vector<char> table(AsciiTableSize);
        FillAsciiTable(table.data());
        // Appended, not " " + std::string(...): GCC 12 takes that insert for
        // an overlapping copy (-Wrestrict).
        return std::string(" ").append(&table[size_t(code) * AsciiItemLength], AsciiItemLength) +
               "  ";
    }
    std::string SeenItemRow(size_t key) const { return backend.seen.at(key).substr(10, 14); }

    // Leaves a single free block of exactly `paragraphs` in the line pool.
    void LeaveOneFreeBlock(size_t paragraphs)
    {
        PoolAddr largest = NullAddr;
        size_t largestSize = 0;
        for (PoolAddr block; (block = PoolNextFreeBlock(NullAddr)) != NullAddr;) {
            size_t size = PoolFreeBlockSize(block);
            ASSERT_EQ(PoolAlloc(size), block);
            if (size > largestSize) {
                largest = block;
                largestSize = size;
            }
        }
        ASSERT_GE(largestSize, paragraphs * 16);
        PoolFree(largest, largestSize);
        if (largestSize > paragraphs * 16) {
            ASSERT_EQ(PoolAlloc(largestSize - paragraphs * 16), largest);
        }
        ASSERT_EQ(PoolLargestFree(), paragraphs);
    }

    std::vector<std::string> Screen() const
    {
        std::vector<std::string> rows;
        for (int row = 1; row <= GridRows; ++row)
            rows.push_back(RowText(row));
        return rows;
    }

    // The table, and the cells under a box of 12 rows by 16 columns.
    static constexpr size_t NeededParagraphs = AsciiTableSize / 16 + 12 * 16 * sizeof(Cell) / 16;
};

TEST_F(AsciiChartTest, OpensOnCodeZeroUnderItsTitleAndGivesTheScreenBack)
{
    const std::vector<std::string> before = Screen();
    const size_t freeBefore = PoolTotalFree();
    backend.watchedRow = 2;
    Keys("<Esc>");
    EXPECT_EQ(AsciiChart(), 1);
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_EQ(SeenItemRow(0), ItemRow(0));
    EXPECT_EQ(uint8_t(backend.seenColours[0][10]), Settings.MenuSelectColor);
    EXPECT_EQ(uint8_t(backend.seenColours[0][23]), Settings.MenuSelectColor);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(PoolTotalFree(), freeBefore);
}

TEST_F(AsciiChartTest, TheTitleStandsAboveTheItemColumns)
{
    backend.watchedRow = 1;
    Keys("<Esc>");
    EXPECT_EQ(AsciiChart(), 1);
    // Columns 10 to 25: the corner, the title between blanks, an edge, the
    // corner. "Dec" stands in 12-14 over the decimal value, "Hex" in 16-18
    // over the digits in 17-18, "Chr" in 20-22 over the glyph in 22.
    EXPECT_EQ(backend.seen.at(0).substr(9, 16), "\xD5 Dec Hex Chr \xCD\xB8");
    EXPECT_EQ(ItemRow(255).substr(0, 12), " 255  FF   \xFF");
}

TEST_F(AsciiChartTest, MovesByArrowsPagesEndsAndTypedDigits)
{
    struct Case {
        const char* keys; // the last one is read with the chart showing `code` on `row`
        int row;
        int code;
    };
    const Case cases[] = {
        {"<Down><Down><Esc>", 4, 2},
        {"<Down><Up><Up><Esc>", 2, 0}, // no wrap past the first code
        {"<PgDn><Esc>", 11, 9},        // the inside height less one
        {"<PgDn><PgDn><Esc>", 11, 18},
        {"<Ctrl-PgDn><Esc>", LastItemRow, 255},
        {"<End><Down><Esc>", LastItemRow, 255}, // no wrap past the last
        {"<End><Home><Esc>", 2, 0},
        {"   <Esc>", 5, 3}, // a blank steps down
        {"1<Esc>", LastItemRow, 100},
        {"2<Esc>", LastItemRow, 200},
        {"22<Esc>", LastItemRow, 201},
        {"2222222222<Esc>", LastItemRow, 209}, // each 2 again steps on
        {"<End>2<Esc>", LastItemRow, 255},     // and stays on the last code starting with 2
        {"A<Esc>", 2, 0},                      // no code starts with A
    };
    for (const Case& c : cases) {
        backend.watchedRow = c.row;
        backend.seen.clear();
        backend.seenColours.clear();
        Keys(c.keys);
        EXPECT_EQ(AsciiChart(), 1) << c.keys;
        ASSERT_FALSE(backend.seen.empty()) << c.keys;
        EXPECT_EQ(backend.seen.back().substr(10, 14), ItemRow(c.code)) << c.keys;
        EXPECT_EQ(uint8_t(backend.seenColours.back()[10]), Settings.MenuSelectColor) << c.keys;
        EXPECT_TRUE(backend.keys.empty()) << c.keys;
    }
}

TEST_F(AsciiChartTest, EnterPicksNothingAndTheNextChartOpensOnCodeZeroAgain)
{
    const int32_t lines = CurrentBuffer.lineCount;
    backend.watchedRow = 2;
    Keys("<End><Enter><Esc>");
    EXPECT_EQ(AsciiChart(), 1);
    EXPECT_EQ(AsciiChart(), 1);
    EXPECT_EQ(SeenItemRow(backend.seen.size() - 1), ItemRow(0));
    EXPECT_EQ(CurrentBuffer.lineCount, lines);
    EXPECT_EQ(CurrentBuffer.Modified, 0);
}

TEST_F(AsciiChartTest, UnderUtf8EveryGlyphIsShownInTheListsColour)
{
    Settings.Encoding = EncodingUtf8;
    // The last ten codes, 255 selected on the bottom row: 254 is the row above it.
    backend.watchedRow = LastItemRow - 1;
    Keys("<End><Esc>");
    EXPECT_EQ(AsciiChart(), 1);
    ASSERT_FALSE(backend.seen.empty());
    EXPECT_EQ(backend.seen.back().substr(10, 14), ItemRow(254));
    // The glyph of 254 in screen column 22: a code page 437 code, not a byte
    // of a broken UTF-8 sequence.
    EXPECT_EQ(uint8_t(backend.seenColours.back()[21]), Settings.MenuColor);
}

TEST_F(AsciiChartTest, OpensWhenTheLargestBlockHoldsTableAndBoxExactly)
{
    LeaveOneFreeBlock(NeededParagraphs);
    backend.watchedRow = 2;
    Keys("<Esc>");
    EXPECT_EQ(AsciiChart(), 1);
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_EQ(SeenItemRow(0), ItemRow(0));
    EXPECT_EQ(PoolLargestFree(), NeededParagraphs);
}

TEST_F(AsciiChartTest, ShowsNothingAndTakesNoKeyWithOneParagraphTooFew)
{
    LeaveOneFreeBlock(NeededParagraphs - 1);
    const std::vector<std::string> before = Screen();
    Keys("<Esc>");
    EXPECT_EQ(AsciiChart(), 0);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(backend.keys.size(), 1u);
    EXPECT_EQ(PopupDepth, 0);
}

} // namespace
