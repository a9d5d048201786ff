#include "display/refresh.h"
#include "screen_editor_support.h"
#include "screen_test_support.h"
#include "text/block_marks.h"

#include <gtest/gtest.h>

using namespace screen_test;

namespace {

// a, é, €, 日 (wide), e with a combining acute, the Latin-1 byte E9h (no
// UTF-8 character), z: columns 1, 2, 3, 4-5, 6, 7, 8.
const std::string Mixed = "a\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5"
                          "e\xCC\x81\xE9z";

class Utf8Lines : public ScreenEditor {
  protected:
    void SetUp() override
    {
        InitSettings();
        Settings.Encoding = EncodingUtf8;
        Start(40, 8, true);
    }
    // The window's text cells of a screen row: columns 2..39 inside the frame.
    static std::string Window(int row) { return ShownText(row, 2, 39); }
};

std::string Padded(const std::string& text, int cells)
{
    return text + std::string(size_t(cells), ' ');
}

TEST_F(Utf8Lines, AMixedLineAtEveryScrollPosition)
{
    struct Case {
        int offset;
        std::string shown; // then blanks to the window's width
        int blanks;
    };
    const Case cases[] = {
        {0,
         "a\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5"
         "e\xCC\x81\xCE\x98z",
         30},
        {1,
         "\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5"
         "e\xCC\x81\xCE\x98z",
         31},
        {3,
         "\xE6\x97\xA5"
         "e\xCC\x81\xCE\x98z",
         33},
        {4, " e\xCC\x81\xCE\x98z", 34}, // the wide character's head is off the window
        {5, "e\xCC\x81\xCE\x98z", 35},
        {7, "z", 37},
        {8, "", 38},
    };
    // The cursor line comes from the CurrentLine, the other from its node.
    OpenFile("/tmp/mixed.txt", {Mixed, Mixed});
    for (const Case& c : cases) {
        CurrentBuffer.scrollOffset = c.offset;
        CurrentBuffer.cursorCol = c.offset + 1;
        CurrentBuffer.cursorScreenCol = 1;
        TextDirty = true;
        RefreshWindow();
        for (int row : {2, 3}) {
            EXPECT_EQ(Window(row), Padded(c.shown, c.blanks)) << c.offset << " row " << row;
            // The bad byte is drawn as its CP437 glyph (Θ), in a colour of its own.
            const int badCell = 2 + 6 - c.offset;
            if (badCell >= 2) {
                EXPECT_EQ(AttrAt(badCell, row), Settings.BadByteColor) << c.offset;
                EXPECT_EQ(AttrAt(badCell - 1, row),
                          row == 2 ? Settings.CursorLineColor : Settings.TextColor);
            }
        }
    }
}

TEST_F(Utf8Lines, AWideCharacterCutByTheRightEdgeShowsAsABlank)
{
    const std::string line = std::string(37, 'x') + "\xE6\x97\xA5" + "y";
    OpenFile("/tmp/edge.txt", {line});
    RefreshWindow();
    EXPECT_EQ(Window(2), std::string(37, 'x') + " ");
    CurrentBuffer.scrollOffset = 1;
    CurrentBuffer.cursorCol = 2;
    TextDirty = true;
    RefreshWindow();
    EXPECT_EQ(Window(2), std::string(36, 'x') + "\xE6\x97\xA5");
}

TEST_F(Utf8Lines, TabsStopByColumnsAfterWideCharacters)
{
    // 日本 takes columns 1-4, so the tab reaches column 9; é is one column.
    OpenFile("/tmp/tabs.txt", {"\xE6\x97\xA5\xE6\x9C\xAC\tx", "\xC3\xA9\ty", "ab\xE6\x97\xA5\tz"});
    RefreshWindow();
    EXPECT_EQ(Window(2), Padded("\xE6\x97\xA5\xE6\x9C\xAC    x", 29));
    EXPECT_EQ(Window(3), Padded("\xC3\xA9       y", 29));
    EXPECT_EQ(Window(4), Padded("ab\xE6\x97\xA5    z", 29));
}

TEST_F(Utf8Lines, ControlCharactersShowAsGlyphsNeverAsControls)
{
    // C0 codes and DEL keep their code page 437 glyphs; a C1 control, a
    // character of its own in UTF-8, shows as the replacement character, so
    // the terminal never gets one (U+009B would start an escape sequence).
    OpenFile("/tmp/controls.txt", {"a\x01\x1B\x7F\xC2\x85\xC2\x9Bz"});
    RefreshWindow();
    EXPECT_EQ(Window(2),
              Padded("a\xE2\x98\xBA\xE2\x86\x90\xE2\x8C\x82\xEF\xBF\xBD\xEF\xBF\xBDz", 31));
    for (int col = 2; col <= 8; ++col)
        EXPECT_EQ(AttrAt(col, 2), Settings.CursorLineColor) << col;
}

TEST_F(Utf8Lines, ABadByteKeepsItsColourWhenTheCursorLeavesItsLine)
{
    OpenFile("/tmp/bad.txt", {"a\xE9", "b\xE9"});
    RefreshWindow();
    EXPECT_EQ(AttrAt(3, 2), Settings.BadByteColor);
    CursorDown();
    RefreshWindow();
    EXPECT_EQ(AttrAt(3, 2), Settings.BadByteColor);
    EXPECT_EQ(AttrAt(3, 3), Settings.BadByteColor);
    EXPECT_EQ(AttrAt(2, 2), Settings.TextColor);
    EXPECT_EQ(AttrAt(2, 3), Settings.CursorLineColor);
}

TEST_F(Utf8Lines, ColumnBlockEdgesInsideAWideCharacterColourAllOfIt)
{
    OpenFile("/tmp/block.txt", {"a\xE6\x97\xA5"
                                "bc",
                                "0123456"});
    // Columns 3..4 of each line: the tail of 日 and b on the first line.
    BlockBufferId = CurrentBuffer.id;
    BlockKind = ColumnBlock;
    BlockBeginLine = 1;
    BlockEndLine = 2;
    BlockBeginCol = 3;
    BlockEndCol = 5;
    BlockValid = true;
    TextDirty = true;
    RefreshWindow();
    EXPECT_EQ(AttrAt(2, 2), Settings.TextColor);
    for (int col : {3, 4, 5})
        EXPECT_EQ(AttrAt(col, 2), Settings.BlockColor) << col;
    EXPECT_EQ(AttrAt(6, 2), Settings.TextColor);
    EXPECT_EQ(AttrAt(3, 3), Settings.TextColor);
    EXPECT_EQ(AttrAt(4, 3), Settings.BlockColor);
    EXPECT_EQ(AttrAt(5, 3), Settings.BlockColor);
    EXPECT_EQ(AttrAt(6, 3), Settings.TextColor);
}

} // namespace
