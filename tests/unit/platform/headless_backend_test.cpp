/*
 * Drives the backend that works without a terminal, the text dumps of the screen and the code page
 * 437 tables. Constructing a HeadlessBackend sizes the global cell grid; the tests write cells
 * directly and read them back as text, attributes or a cursor line. Keys are taken from a queue
 * the test fills, and taking one from an empty queue ends the process. The cursor dump goes
 * through the global ActiveBackend, which has to be set first.
 */
#include "platform/cell_grid.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/screen_dump.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Reads in binary mode, because the dump is checked by its exact size in bytes.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(HeadlessBackend, KeysComeFromTheQueueAndCursorAndBellsAreRecorded)
{
    HeadlessBackend backend(30, 6);
    EXPECT_EQ(GridCols, 30);
    EXPECT_EQ(GridRows, 6);
    EXPECT_FALSE(backend.KeyWaiting());
    backend.keys = {0x1E61, 0x011B};
    EXPECT_TRUE(backend.KeyWaiting());
    EXPECT_EQ(backend.TakeKey(), 0x1E61);
    EXPECT_EQ(backend.TakeKey(), 0x011B);
    EXPECT_FALSE(backend.KeyWaiting());
    backend.SetCursor(3, 7, CursorShape::Tall);
    backend.Bell();
    backend.Bell();
    EXPECT_EQ(backend.cursorRow0, 3);
    EXPECT_EQ(backend.cursorCol0, 7);
    EXPECT_EQ(backend.cursorShape, CursorShape::Tall);
    EXPECT_EQ(backend.bells, 2);
    EXPECT_TRUE(backend.RequestRows(10));
    EXPECT_EQ(GridRows, 10);
    // The grid already has 10 rows, so the same request again reports no change.
    EXPECT_FALSE(backend.RequestRows(10));
}

TEST(HeadlessBackend, DumpShowsEveryByteAsItsGlyphAndKeepsTrailingBlanks)
{
    HeadlessBackend backend(20, 5);
    const char* text = "Hi";
    GridCell(0, 0).ch = uint8_t(text[0]);
    GridCell(0, 1).ch = uint8_t(text[1]);
    GridCell(1, 0).ch = 0x01; // smiley
    GridCell(1, 1).ch = 0xC9; // double frame corner
    GridCell(1, 2).ch = 0x00; // blank on a PC
    GridCell(1, 3).ch = 0x7F; // house
    std::string screen = ScreenText();
    std::string blanks(18, ' ');
    // Both rows are filled up to 20 cells: 2 characters and 18 blanks, then 4 glyphs and 16
    // blanks. The glyphs are UTF-8, so the row's length in bytes is greater than its width.
    std::string expected = "Hi" + blanks + "\n" + "☺╔ ⌂" + std::string(16, ' ') + "\n";
    for (int row = 2; row < 5; ++row)
        expected += std::string(20, ' ') + "\n";
    EXPECT_EQ(screen, expected);
}

TEST(ScreenDump, AttributesAreTwoHexDigitsACell)
{
    ResizeGrid(3, 2);
    GridCell(0, 1).attr = 0x1F;
    GridCell(1, 2).attr = 0xA0;
    // Untouched cells show 07, and a row of 3 cells gives 6 digits and a line end.
    EXPECT_EQ(ScreenAttributes(), "071F07\n0707A0\n");
}

TEST(ScreenDump, TheCursorIsItsRowColumnAndShapeCountedFromOne)
{
    HeadlessBackend backend(20, 5);
    ActiveBackend = &backend;
    const struct {
        int row0, col0;
        CursorShape shape;
        const char* line;
    } cases[] = {
        {0, 0, CursorShape::Normal, "1 1 normal\n"},
        {4, 19, CursorShape::Thin, "5 20 thin\n"},
        {2, 7, CursorShape::Tall, "3 8 tall\n"},
        {1, 3, CursorShape::Hidden, "2 4 hidden\n"},
    };
    for (const auto& c : cases) {
        backend.SetCursor(c.row0, c.col0, c.shape);
        EXPECT_EQ(ScreenCursor(), c.line);
    }
    // The pointer is cleared before the local backend goes away, which also sets up the case of no
    // backend.
    ActiveBackend = nullptr;
    EXPECT_EQ(ScreenCursor(), "none\n");
}

TEST(HeadlessBackend, RunningOutOfKeysWritesTheDumpAndExitsWithTwo)
{
    std::string path = ::testing::TempDir() + "headless_dump.txt";
    std::remove(path.c_str());
    // The block runs in a child process, so the file is what the parent can inspect. The second
    // TakeKey finds the queue empty.
    EXPECT_EXIT(
        {
            HeadlessBackend backend(20, 5, path);
            GridCell(4, 19).ch = 'Z';
            backend.keys = {0x1E61};
            backend.TakeKey();
            backend.TakeKey();
        },
        ::testing::ExitedWithCode(2), "");
    std::string dump = ReadFile(path);
    // Five rows of 20 one-byte cells, each with its line end, make 105 bytes.
    EXPECT_EQ(dump.size(), 5u * 21u);
    EXPECT_EQ(dump.substr(dump.size() - 3), " Z\n");
    std::remove(path.c_str());
}

TEST(Cp437, GlyphsBothWays)
{
    EXPECT_EQ(Cp437ToUnicode[0x00], U' ');
    EXPECT_EQ(Cp437ToUnicode[0x01], U'\u263A');
    EXPECT_EQ(Cp437ToUnicode[size_t('A')], U'A');
    EXPECT_EQ(Cp437ToUnicode[0x7F], U'\u2302');
    EXPECT_EQ(Cp437ToUnicode[0xE1], U'\u00DF');
    EXPECT_EQ(Cp437ToUnicode[0xFF], U'\u00A0');
    // Byte 0 is left out because it shares the blank with 0x20, and a blank converts back to 0x20.
    for (int byte = 1; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode[byte]), byte) << byte;
    EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
    EXPECT_EQ(UnicodeToCp437(U'\n'), -1);
    EXPECT_EQ(UnicodeToCp437(0x7F), -1);
    EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);
}

} // namespace
