#include "display/popups.h"

#include "base/settings.h"
#include "display/frame.h"
#include "text/buffer_ring.h"
#include "text/line_pool.h"
#include "text/window_ring.h"

#include <vector>

PopupEntry PopupStack[PopupCapacity];
int PopupDepth = 0;

void InitPopups()
{
    for (PopupEntry& entry : PopupStack)
        entry = PopupEntry{};
    PopupDepth = 0;
}

// A save area: under utf8 the cells' glyphs first, then the cells (so
// both stay aligned); under cp437 the cells alone.
static size_t SavedCellCount(const PopupEntry& entry)
{
    return entry.size / (sizeof(Cell) + (Utf8Text() ? sizeof(TextChar) : 0));
}
static TextChar* SavedGlyphs(const PopupEntry& entry)
{
    return Utf8Text() ? PoolAt<TextChar>(entry.cells) : nullptr;
}
static Cell* SavedCells(const PopupEntry& entry)
{
    if (!Utf8Text())
        return PoolAt<Cell>(entry.cells);
    return reinterpret_cast<Cell*>(SavedGlyphs(entry) + SavedCellCount(entry));
}

bool PopupOpen(int left, int top, int right, int bottom, int style, const char* title)
{
    bool framed = style >= 0 && style < FrameStyleCount;
    int minimum = framed ? 3 : 1;
    if (PopupDepth >= PopupCapacity || right - left + 1 < minimum || bottom - top + 1 < minimum)
        return false;
    PopupEntry& entry = PopupStack[PopupDepth];
    // Under utf8 the cells' glyphs are kept behind them.
    const size_t cells = size_t(bottom - top + 1) * size_t(right - left + 1);
    entry.size = cells * (sizeof(Cell) + (Utf8Text() ? sizeof(TextChar) : 0));
    entry.cells = PoolAlloc(entry.size);
    if (entry.cells == NullAddr)
        return false;

    entry.savedWindow = OutputWindow;
    entry.savedPosition = WritePosition;
    entry.box = ScreenRect{left, top, right, bottom};
    SetOutputWindow(left, top, right, bottom);
    SaveRect(SavedCells(entry), SavedGlyphs(entry));

    entry.framed = framed;
    entry.underEditor = title && title[0] == ScreenFrameTitle;
    if (framed) {
        bool screenFrame = entry.underEditor;
        uint8_t colour = screenFrame ? Settings.ScreenFrameColor : Settings.PopupFrameColor;
        DrawFrame(style, colour, screenFrame ? "" : title);
        SetOutputWindow(left + 1, top + 1, right - 1, bottom - 1);
    }
    ++PopupDepth;
    return true;
}

void PopupClose()
{
    if (PopupDepth == 0)
        return;
    PopupEntry& entry = PopupStack[--PopupDepth];
    // The box keeps its own rectangle: whatever its user did to the output
    // window meanwhile, the saved cells go back where they came from.
    SetOutputWindow(entry.box);
    RestoreRect(SavedCells(entry), SavedGlyphs(entry));
    PoolFree(entry.cells, entry.size);
    entry.cells = NullAddr;
    SetOutputWindow(entry.savedWindow);
    PlaceCursor(entry.savedPosition.column, entry.savedPosition.row);
}

void RedrawBeneathPopups(void (*drawEditor)())
{
    const ScreenRect window = OutputWindow;
    const CellPosition position = WritePosition;
    const uint8_t colour = DrawColor;
    const CursorState cursor = SaveCursor();
    const int depth = PopupDepth;
    // The boxes as the screen shows them: what fits of the old picture, each
    // without the boxes over it (taken off from the top down, so that a box
    // that is then moved leaves nothing of itself in the one beneath). The
    // start-up box keeps the user's screen; the editor is what it shows.
    // Under utf8 each picture and each save area has the cells' glyphs too.
    std::vector<Cell> pictures[PopupCapacity];
    std::vector<TextChar> glyphs[PopupCapacity];
    for (int i = depth - 1; i >= 0; --i) {
        const PopupEntry& entry = PopupStack[i];
        if (entry.underEditor)
            continue;
        SetOutputWindow(entry.box);
        pictures[i].resize(SavedCellCount(entry));
        glyphs[i].resize(Utf8Text() ? SavedCellCount(entry) : 0);
        SaveRect(pictures[i].data(), Utf8Text() ? glyphs[i].data() : nullptr);
        RestoreRect(SavedCells(entry), SavedGlyphs(entry));
    }
    drawEditor();
    // What each box covers is now the new editor; its picture goes over it.
    for (int i = 0; i < depth; ++i) {
        const PopupEntry& entry = PopupStack[i];
        if (entry.underEditor)
            continue;
        SetOutputWindow(entry.box);
        SaveRect(SavedCells(entry), SavedGlyphs(entry));
        RestoreRect(pictures[i].data(), Utf8Text() ? glyphs[i].data() : nullptr);
    }
    OutputWindow = window;
    WritePosition = position;
    DrawColor = colour;
    RestoreCursor(cursor);
}

int PopupTopRow(int n)
{
    if (FileCount == 0)
        return 1;
    int cursorRow = TextArea.top - 1 + WindowWork.top + CurrentBuffer.cursorRow - 1;
    int height = n + 2;
    if (cursorRow - height > 0)
        return cursorRow - height;
    if (cursorRow + height <= ScreenRowsInUse)
        return cursorRow + 1;
    return 1;
}
