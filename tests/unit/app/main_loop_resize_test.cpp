#include "app/main_loop.h"
#include "files/file_commands.h"
#include "platform/backend.h"
#include "screen_fixture.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "ui/menu_commands.h"
#include "ui/pick_list.h"

#include <deque>
#include <tuple>

namespace {

// Where the key queue holds it, the display takes a new size, the way the
// terminal backend takes up SIGWINCH inside its key wait: the grid follows,
// keeping what fits of the old picture, the editor is told, and the wait
// goes on for a real key.
constexpr KeyCode NewSize = 0xFFFF; // no PC key gives this pair

class ResizingBackend : public WatchingBackend {
  public:
    using WatchingBackend::WatchingBackend;
    int newCols = 60;
    int newRows = 20;
    std::deque<std::pair<int, int>> sizes; // taken one a resize first, before newCols x newRows

    KeyCode TakeKey() override
    {
        while (!keys.empty() && keys.front() == NewSize) {
            keys.pop_front();
            const std::vector<Cell> old(GridCells, GridCells + size_t(GridCols) * GridRows);
            const int oldCols = GridCols;
            const int oldRows = GridRows;
            if (!sizes.empty()) {
                std::tie(newCols, newRows) = sizes.front();
                sizes.pop_front();
            }
            const std::vector<TextChar> oldGlyphs(GridGlyphs,
                                                  GridGlyphs + size_t(GridCols) * GridRows);
            ResizeGrid(newCols, newRows);
            for (int r = 0; r < std::min(oldRows, newRows); ++r)
                for (int c = 0; c < std::min(oldCols, newCols); ++c) {
                    GridCells[size_t(r) * newCols + c] = old[size_t(r) * oldCols + c];
                    GridGlyphs[size_t(r) * newCols + c] = oldGlyphs[size_t(r) * oldCols + c];
                }
            DisplaySizeChanged = true;
            if (TakeUpDisplaySize != nullptr)
                TakeUpDisplaySize();
        }
        return WatchingBackend::TakeKey();
    }
};

class DisplayResize : public ScreenFixture {
  protected:
    ResizingBackend resizing{40, 12};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        ActiveBackend = &resizing;
        DisplaySizeChanged = false;
    }
    void TearDown() override
    {
        DisplaySizeChanged = false;
        TakeUpDisplaySize = nullptr;
        ScreenFixture::TearDown();
    }
    void Queue(std::initializer_list<KeyCode> keys) { resizing.keys.assign(keys); }
};

constexpr KeyCode CtrlP = 0x1910;
constexpr KeyCode CtrlA = 0x1E01;
constexpr KeyCode EscKey = 0x011B;
constexpr KeyCode LetterY = 0x1579;

TEST_F(DisplayResize, TheWaitForACommandLaysTheNewSizeOutAndReadsTheNextKey)
{
    AwaitingCommandKey = true;
    Queue({NewSize, LetterY});
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'y');
    EXPECT_FALSE(DisplaySizeChanged);
    // One window over the 58 x 18 text area inside the frame, its status
    // line on the bottom row (where the frame's bottom was).
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(WindowWork.width, 58);
    EXPECT_EQ(WindowWork.totalHeight, 19);
    EXPECT_EQ(StatusScreenRow(), 20);
    EXPECT_EQ(RowText(20).substr(1, 2), "L ");
    EXPECT_EQ(CellAt1(60, 1).ch, 0xBF) << "the frame's top right corner";
}

// Every other wait lays the new size out at once too, and the key it waited
// for is the next real one: a resize never types a NUL after Literal, never
// answers a question, never ends an any-key wait.
TEST_F(DisplayResize, OtherWaitsLayTheNewSizeOutAndTakeTheNextRealKey)
{
    struct Case {
        const char* what;
        int mode;
        std::vector<KeyCode> keys;
        CommandId command;
        uint8_t ch;
    };
    const Case cases[] = {
        {"after Literal", CommandMode, {CtrlP, NewSize, CtrlA}, CommandId::InsertChar, 0x01},
        {"Literal in a prompt", PromptMode, {CtrlP, NewSize, CtrlA}, CommandId::InsertChar, 0x01},
        {"a prompt", PromptMode, {NewSize, EscKey}, CommandId::Escape, 0x1B},
        {"a question", MessageMode, {NewSize, LetterY}, CommandId::InsertChar, 'y'},
        {"any key", AnyKeyMode, {NewSize, LetterY}, CommandId::InsertChar, 'y'},
    };
    for (const Case& c : cases) {
        DisplaySizeChanged = false;
        ResizeGrid(40, 12);
        resizing.keys.assign(c.keys.begin(), c.keys.end());
        AwaitingCommandKey = c.mode == CommandMode;
        EXPECT_EQ(GetCommand(c.mode), c.command) << c.what;
        EXPECT_EQ(CurrentEvent.ch, c.ch) << c.what;
        EXPECT_FALSE(DisplaySizeChanged) << c.what;
        EXPECT_EQ(WindowWork.width, 58) << c.what << ": laid out inside the wait";
        EXPECT_TRUE(resizing.keys.empty()) << c.what;
    }
}

// A box open over the editor keeps its picture where it was while the
// editor is laid out anew beneath it; closed, it leaves the new editor.
TEST_F(DisplayResize, AnOpenBoxStaysOverTheEditorLaidOutBeneathIt)
{
    ASSERT_TRUE(PopupOpen(3, 2, 20, 5, 0, "Box"));
    SetWritePosition(1, 1);
    WriteText("inside", 6, 6);
    const CellPosition cursor = GetCursor();
    Queue({NewSize, LetterY});
    AwaitingCommandKey = false;
    EXPECT_EQ(GetCommand(MessageMode), CommandId::InsertChar);
    EXPECT_EQ(WindowWork.width, 58);
    EXPECT_EQ(RowText(20).substr(1, 2), "L ") << "the status line on the new bottom row";
    EXPECT_EQ(RowText(3).substr(3, 6), "inside") << "the box's picture where it was";
    EXPECT_EQ(GetCursor().row, cursor.row);
    EXPECT_EQ(GetCursor().column, cursor.column);
    PopupClose();
    EXPECT_EQ(RowText(3).find("inside"), std::string::npos);
    EXPECT_EQ(CellAt1(60, 1).ch, 0xBF) << "the new frame beneath the box";
}

// Under utf8 a box keeps the glyphs of the cells beneath it with them: the
// editor drawn anew beneath the box, wide characters and all, is what
// closing the box brings back.
TEST_F(DisplayResize, UnderUtf8AClosedBoxGivesBackTheCharactersDrawnBeneathIt)
{
    Settings.Encoding = EncodingUtf8;
    const std::string line = "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC";
    ASSERT_NE(NodeCreateAfter(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                              CurrentBufferRecord),
              NullAddr);
    RedrawAllWindows();
    ASSERT_TRUE(PopupOpen(1, 1, 20, 5, 0, "Box"));
    Queue({NewSize, LetterY});
    AwaitingCommandKey = false;
    EXPECT_EQ(GetCommand(MessageMode), CommandId::InsertChar);
    PopupClose();
    // An ASCII cell shows its byte and has no glyph of its own.
    const TextChar expected[] = {0, 0, 0, U'é', 0, U'日', WideTail, U'本', WideTail};
    for (int col = 0; col < 9; ++col)
        EXPECT_EQ(GridGlyph(1, 1 + col), expected[col]) << "column " << col + 2;
    EXPECT_EQ(RowText(2).substr(1, 3), "caf");
}

// The menu bar laid out for 80 columns, the File pull-down open, the screen
// narrowed to 60: once the pull-down is left the bar is laid out for the
// narrower screen, every title in sight, Quit too.
TEST_F(DisplayResize, AMenuBarOpenWhileTheScreenNarrowsIsLaidOutAnew)
{
    ResizeGrid(80, 25);
    RunOutsideEditor([]() -> int16_t { return 1; });
    constexpr KeyCode LetterF = 0x2166;
    constexpr KeyCode LeftKey = 0x4B00;
    Queue({LetterF, NewSize, LeftKey, EscKey, EscKey});
    resizing.watchedRow = 3; // the titles
    AwaitingCommandKey = false;
    EventPending = false;
    EXPECT_EQ(MainMenu(), int16_t(CommandId::NoCommand));
    EXPECT_TRUE(resizing.keys.empty());
    EXPECT_EQ(PopupDepth, 0);
    ASSERT_EQ(resizing.seen.size(), 4u); // f, Left, Esc, Esc
    EXPECT_NE(resizing.seen[2].find(" Quit "), std::string::npos);
}

// A list the narrower screen would cut is drawn anew at once, moved left to
// stay whole on the screen; one that a grown screen holds again is drawn
// whole again, never left with the part a smaller screen cut off.
TEST_F(DisplayResize, AnOpenListIsDrawnAnewWholeOnTheNewScreen)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {"narrowed", {{60, 20}}},
        {"narrowed, then grown back", {{50, 15}, {80, 25}}},
    };
    static const char items[] = "alpha     bravo     charlie   ";
    for (const auto& c : cases) {
        ResizeGrid(80, 25);
        RunOutsideEditor([]() -> int16_t { return 1; });
        PickListBox box{"Pick", 64, 3, 10, items, 3, 10, nullptr, CommandId::NoCommand, 1, false};
        resizing.sizes.assign(c.sizes.begin(), c.sizes.end());
        std::vector<KeyCode> keys(c.sizes.size(), NewSize);
        keys.push_back(EscKey);
        resizing.keys.assign(keys.begin(), keys.end());
        resizing.seen.clear();
        resizing.watchedRow = 5; // the list's second item
        AwaitingCommandKey = false;
        EXPECT_EQ(PickList(box), 0) << c.what;
        EXPECT_EQ(PopupDepth, 0) << c.what;
        ASSERT_EQ(resizing.seen.size(), 1u) << c.what;
        EXPECT_NE(resizing.seen[0].find(" bravo "), std::string::npos) << c.what;
    }
}

TEST_F(DisplayResize, RunOutsideEditorAfterASizeChangeLeavesOneWindowOverTheTextArea)
{
    // Two windows: rows 1-5 and 6-11 of the 38 x 11 text area.
    WithStatusRow();
    WindowWork.bottom = 5;
    LayoutWindow();
    ASSERT_TRUE(CreateWindow(1, 6, TextArea.Width(), TextArea.Height()));
    ASSERT_EQ(WindowCount, 2);
    CurrentBuffer.cursorRow = 4;
    CurrentBuffer.currentLineNumber = 9;
    CurrentBuffer.cursorCol = CurrentBuffer.cursorScreenCol = 36;
    CurrentBuffer.scrollOffset = 0;
    const PoolAddr kept = CurrentWindow;
    ResizeGrid(30, 8);
    RunOutsideEditor([]() -> int16_t { return 1; });
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(CurrentWindow, kept);
    EXPECT_EQ(WindowWork.next, kept);
    EXPECT_EQ(WindowWork.prev, kept);
    EXPECT_EQ(WindowWork.top, 1);
    EXPECT_EQ(WindowWork.textRows, 6);
    EXPECT_EQ(WindowWork.width, 28);
    // The cursor is cut to the window: its row, and its screen column with
    // the text scrolled under it.
    EXPECT_EQ(CurrentBuffer.cursorRow, 4);
    EXPECT_EQ(CurrentBuffer.cursorScreenCol, 28);
    EXPECT_EQ(CurrentBuffer.cursorCol, 36);
    EXPECT_EQ(CurrentBuffer.scrollOffset, 8);
}

TEST_F(DisplayResize, OneWindowGivesTheOtherRecordsBack)
{
    WithStatusRow();
    WindowWork.bottom = 5;
    LayoutWindow();
    const size_t freeBefore = PoolTotalFree();
    ASSERT_TRUE(CreateWindow(1, 6, TextArea.Width(), TextArea.Height()));
    ASSERT_LT(PoolTotalFree(), freeBefore);
    EXPECT_EQ(OneWindow(), 1);
    EXPECT_EQ(PoolTotalFree(), freeBefore);
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(WindowWork.textRows, TextArea.Height() - 1);
}

} // namespace
