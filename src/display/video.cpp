/*
 * Turns writes relative to an output window into cells of the screen grid. The text writers pass
 * through PutCell, which adds the window's origin and lets CellAt drop what falls outside the
 * grid; nothing is clipped to the output window, so callers must limit their own widths. The
 * cursor's absolute position and shape are kept here and sent to the backend together. After the
 * grid changes size, InitVideo has to run before WholeScreenOutput, which relies on the size it
 * copied.
 */
#include "display/video.h"

#include "base/settings.h"
#include "platform/backend.h"
#include "text/line_columns.h"
#include "text/line_node.h"

#include <algorithm>

int ScreenColumns = 0;
int ScreenRowsInUse = 0;
int StartColumns = 0;
int StartRows = 0;
bool LineModeAsked = false;
ScreenRect OutputWindow;
CellPosition WritePosition;
uint8_t DrawColor = 7;
uint8_t UserColor = 7;
CellPosition UserCursor;
ScreenRect TextArea;
uint64_t CellsWritten = 0;
uint64_t CellsRecoloured = 0;

namespace {

// While false, the next InitVideo records the start geometry whatever the flags say.
bool StartGeometryKnown = false;
CellPosition HardwareCursor; // absolute
CursorShape ShownShape = CursorShape::Normal;

// The grid cell of an absolute 1-based position, or null when it lies
// outside the grid: such writes are dropped, never wrapped.
Cell* CellAt(int column, int row)
{
    if (column < 1 || row < 1 || column > GridCols || row > GridRows)
        return nullptr;
    return &GridCell(row - 1, column - 1);
}

TextChar& GlyphOf(const Cell* cell)
{
    // Glyphs lie in an array parallel to the cells and are found by pointer difference, so the
    // cell must be one inside GridCells and not a copy.
    return GridGlyphs[cell - GridCells];
}

int AbsoluteColumn(int column)
{
    // Both numbers are 1-based, hence the 1 taken off: column 1 of a window whose left is 10 is
    // absolute column 10.
    return OutputWindow.left + column - 1;
}
int AbsoluteRow(int row)
{
    return OutputWindow.top + row - 1;
}

void PutCell(int column, int row, uint8_t ch, uint8_t attr, TextChar glyph)
{
    if (Cell* cell = CellAt(AbsoluteColumn(column), AbsoluteRow(row))) {
        *cell = Cell{ch, attr};
        // Stored even when it is 0, so that no glyph of earlier text remains over a plain byte.
        GlyphOf(cell) = glyph;
        ++CellsWritten;
    }
}

void PutCell(int column, int row, uint8_t ch)
{
    PutCell(column, row, ch, DrawColor, 0);
}

// One column of a line's text in its cell.
void PutColumn(int column, int row, TextChar c)
{
    // Plain bytes need no glyph. The last two cases put a blank in the cell and the character in
    // its glyph, so code reading only the cell sees a space.
    if (c < 0x80 || !Utf8Text())
        PutCell(column, row, uint8_t(c), DrawColor, 0);
    else if (IsBadByte(c))
        PutCell(column, row, BadByteValue(c), Settings.BadByteColor, 0);
    else if (IsCodePoint(c) && IsControlCode(c))
        PutCell(column, row, ' ', DrawColor, 0xFFFD);
    else
        PutCell(column, row, ' ', DrawColor, c);
}

void TellBackendCursor()
{
    // The backend takes the row first and counts from 0.
    if (ActiveBackend)
        ActiveBackend->SetCursor(HardwareCursor.row - 1, HardwareCursor.column - 1, ShownShape);
}

} // namespace

void InitVideoLayer()
{
    StartGeometryKnown = false;
    StartColumns = StartRows = 0;
    LineModeAsked = false;
    UserColor = 7;
    UserCursor = CellPosition{};
    HardwareCursor = CellPosition{};
    ShownShape = CursorShape::Normal;
    InitVideo();
    WholeScreenOutput();
    // Must follow InitVideo and WholeScreenOutput, which give the output window its full-screen
    // size.
    TextArea = OutputWindow;
}

void InitVideo()
{
    // Compared before the old size is overwritten below, or no change would ever be noticed.
    const bool resized = GridCols != ScreenColumns || GridRows != ScreenRowsInUse;
    ScreenColumns = GridCols;
    ScreenRowsInUse = GridRows;
    // Starting at 25 rows, a switch to 50 with LineModeAsked set leaves StartRows at 25; a resize
    // to 30 without it makes StartRows 30.
    if (!StartGeometryKnown || (resized && !LineModeAsked)) {
        StartColumns = ScreenColumns;
        StartRows = ScreenRowsInUse;
        StartGeometryKnown = true;
    }
    // Used up even if the size stayed the same, so one request covers one call and a later resize
    // counts as the user's own.
    LineModeAsked = false;
    DrawColor = 7;
}

void SetOutputWindow(int left, int top, int right, int bottom)
{
    OutputWindow = ScreenRect{left, top, right, bottom};
    // Every change of output window homes the write position, so SetWritePosition has to come
    // after it.
    HomeOutput();
}

void SetOutputWindow(const ScreenRect& rect)
{
    SetOutputWindow(rect.left, rect.top, rect.right, rect.bottom);
}

void HomeOutput()
{
    WritePosition = CellPosition{1, 1};
}

void WholeScreenOutput()
{
    SetOutputWindow(1, 1, ScreenColumns, ScreenRowsInUse);
}

void TextAreaOutput()
{
    SetOutputWindow(TextArea);
}

void SetWritePosition(int column, int row)
{
    WritePosition = CellPosition{column, row};
}

void PlaceCursor(int column, int row)
{
    SetWritePosition(column, row);
    // Kept as an absolute cell, so that later changes of output window don't move the cursor.
    HardwareCursor = CellPosition{AbsoluteColumn(column), AbsoluteRow(row)};
    TellBackendCursor();
}

void (*RedrawWholeScreen)() = nullptr;

CursorState SaveCursor()
{
    return CursorState{HardwareCursor, ShownShape};
}

void RestoreCursor(const CursorState& state)
{
    HardwareCursor = state.at;
    ShownShape = state.shape;
    TellBackendCursor();
}

// PlaceCursor takes a position inside the output window but this one is absolute, so the two match
// only when that window starts at cell 1, 1.
CellPosition GetCursor()
{
    return HardwareCursor;
}

Cell ReadCell()
{
    const Cell* cell = CellAt(HardwareCursor.column, HardwareCursor.row);
    return cell ? *cell : Cell{};
}

void WriteText(const char* text, int length, int width)
{
    int shown = std::max(0, std::min(length, width));
    for (int i = 0; i < width; ++i)
        PutCell(WritePosition.column + i, WritePosition.row, i < shown ? uint8_t(text[i]) : ' ');
    // Advances by the full width, padding and dropped cells included, so the next write continues
    // after the field.
    WritePosition.column += std::max(0, width);
}

void WriteColumns(const TextChar* columns, int length, int width)
{
    int shown = std::max(0, std::min(length, width));
    for (int i = 0; i < width; ++i) {
        if (i < shown)
            PutColumn(WritePosition.column + i, WritePosition.row, columns[i]);
        else
            PutCell(WritePosition.column + i, WritePosition.row, ' ');
    }
    WritePosition.column += std::max(0, width);
}

int WriteUtf8Text(const char* text, int length, int width)
{
    if (!Utf8Text()) {
        WriteText(text, length, width);
        return std::max(0, std::min(length, width));
    }
    TextChar columns[MaxLineLength];
    // The count is in columns, not bytes: a two-byte "é" takes one, so padding and the returned
    // size follow what is seen.
    const int count = BytesToColumns(reinterpret_cast<const uint8_t*>(text), std::max(length, 0),
                                     columns, MaxLineLength);
    WriteColumns(columns, count, width);
    return std::max(0, std::min(count, width));
}

void WriteRepeated(uint8_t ch, int count)
{
    for (int i = 0; i < count; ++i)
        PutCell(WritePosition.column + i, WritePosition.row, ch);
    WritePosition.column += std::max(0, count);
}

void WriteDown(uint8_t ch, int count)
{
    for (int i = 0; i < count; ++i)
        PutCell(WritePosition.column, WritePosition.row + i, ch);
}

void SetAttributes(uint8_t attribute, int count)
{
    for (int i = 0; i < count; ++i) {
        Cell* cell =
            CellAt(AbsoluteColumn(WritePosition.column + i), AbsoluteRow(WritePosition.row));
        if (cell) {
            cell->attr = attribute;
            ++CellsRecoloured;
        }
    }
}

void ClearOutputWindow()
{
    for (int row = 1; row <= OutputWindow.Height(); ++row) {
        SetWritePosition(1, row);
        WriteRepeated(' ', OutputWindow.Width());
    }
    HomeOutput();
}

size_t RectCellCount()
{
    // An inverted rectangle has no cells; without this test a negative size would become a huge
    // size_t.
    if (OutputWindow.Width() <= 0 || OutputWindow.Height() <= 0)
        return 0;
    return size_t(OutputWindow.Width()) * size_t(OutputWindow.Height());
}

void SaveRect(Cell* cells, TextChar* glyphs)
{
    for (int row = 0; row < OutputWindow.Height(); ++row)
        for (int col = 0; col < OutputWindow.Width(); ++col) {
            // A position outside the grid is saved as a default cell, which keeps the save area at
            // RectCellCount entries and in step with RestoreRect.
            const Cell* cell = CellAt(AbsoluteColumn(WritePosition.column + col),
                                      AbsoluteRow(WritePosition.row + row));
            *cells++ = cell ? *cell : Cell{};
            if (glyphs)
                *glyphs++ = cell ? GlyphOf(cell) : 0;
        }
}

void RestoreRect(const Cell* cells, const TextChar* glyphs)
{
    for (int row = 0; row < OutputWindow.Height(); ++row)
        for (int col = 0; col < OutputWindow.Width(); ++col) {
            Cell* cell = CellAt(AbsoluteColumn(WritePosition.column + col),
                                AbsoluteRow(WritePosition.row + row));
            if (cell) {
                *cell = *cells;
                // Without saved glyphs the old ones are cleared, or they would stay over the
                // restored characters.
                GlyphOf(cell) = glyphs ? *glyphs : 0;
            }
            // Moves on even when the target was outside the grid; otherwise all later cells would
            // shift.
            ++cells;
            if (glyphs)
                ++glyphs;
        }
}

// A terminal offers three cursors, not scan lines: the editing cursor is a
// block when it would be taller than the two-line normal cursor (insert mode
// with the default sizes, or BlockCursor), an underline otherwise.
void SetCursorShape(int kind)
{
    // With the setting off every request is ignored, hiding the cursor included.
    if (!IsOn(Settings.ControlCursorShape))
        return;
    if (kind == 0) {
        ShownShape = CursorShape::Hidden;
    } else if (kind == 2) {
        ShownShape = CursorShape::Normal;
    } else if (IsOn(Settings.BlockCursor)) {
        // Tested before kind 1, so BlockCursor also applies to the one-line kinds.
        ShownShape = CursorShape::Tall;
    } else if (kind == 1) {
        int size =
            IsOn(Settings.InsertMode) ? Settings.InsertCursorSize : Settings.OverwriteCursorSize;
        // A size of 1 gives 2 and a thin cursor; a size of 2 gives 3 and a tall one.
        ShownShape = size + 1 > 2 ? CursorShape::Tall : CursorShape::Thin;
    } else {
        ShownShape = CursorShape::Thin;
    }
    TellBackendCursor();
}

void Beep()
{
    if (ActiveBackend)
        ActiveBackend->Bell();
}
