// The video layer: every character the editor shows goes through here into
// the cell grid. It keeps one output window with a write position inside it,
// the drawing colour and the hardware cursor; the backend shows the grid.
#pragma once

#include "platform/backend.h"
#include "platform/cell_grid.h"

#include <cstddef>
#include <cstdint>

// A rectangle of screen cells, 1-based and inclusive on every side.
struct ScreenRect {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// A column and row, 1-based; what they are relative to is said where used.
struct CellPosition {
    int column = 1;
    int row = 1;
};

// Geometry: the screen now, and as the first InitVideo found it.
extern int ScreenColumns;
extern int ScreenRowsInUse;
extern int StartColumns;
extern int StartRows;
// Set by a line-mode switch before it asks the display for another row
// count: the start geometry stays, so that the switch is undone at exit. A
// size the user gave the terminal is the user's own choice; it becomes the
// start geometry, and nothing is switched back at exit.
extern bool LineModeAsked;

// Every write is placed relative to the output window (absolute cells).
extern ScreenRect OutputWindow;
// Column and row inside the output window. Writes advance the column and
// never wrap by themselves: a cell that falls outside the grid is dropped.
extern CellPosition WritePosition;
extern uint8_t DrawColor;       // attribute of every text write
extern uint8_t UserColor;       // attribute found under the user's cursor at start
extern CellPosition UserCursor; // absolute cell of the user's cursor at start

// The editor's text area: the output window the screen frame (or the start
// pop-up) leaves, grown over the status frame row while files are edited.
// Window rows count from its top.
extern ScreenRect TextArea;

// Cells written since start-up (character and attribute), and cells whose
// attribute alone was changed: what the refresh benchmark and its tests
// count. Dropped writes outside the grid are not counted.
extern uint64_t CellsWritten;
extern uint64_t CellsRecoloured;

// Puts every video global back to its start value (the start geometry is
// recorded again by the next InitVideo) and runs InitVideo.
void InitVideoLayer();
// Reads the geometry from the grid; records the start geometry the first
// time, and again when the size changed without a line-mode switch. Run
// again after anything that may have changed the screen size.
void InitVideo();

void SetOutputWindow(int left, int top, int right, int bottom);
void SetOutputWindow(const ScreenRect& rect);
void HomeOutput();
void WholeScreenOutput();
void TextAreaOutput();
void SetWritePosition(int column, int row);
// Moves the write position and the hardware cursor to the same cell.
void PlaceCursor(int column, int row);
CellPosition GetCursor(); // absolute cell of the hardware cursor

// Set while the whole screen shows a picture of its own instead of the
// editor (the help): draws that picture again after the size changed.
extern void (*RedrawWholeScreen)();

// The hardware cursor with its shape, to put back after drawing elsewhere.
struct CursorState {
    CellPosition at;
    CursorShape shape;
};
CursorState SaveCursor();
void RestoreCursor(const CursorState& state);
Cell ReadCell(); // the cell under the hardware cursor

// Writes min(length, width) characters and pads with blanks to width; a
// length of 0 or less writes width blanks.
void WriteText(const char* text, int length, int width);
// The same for the columns of a line (text/line_columns.h): under cp437
// each column its byte's glyph; under utf8 each character as itself, a bad
// byte as its CP437 glyph in BadByteColor, a C1 control character as U+FFFD.
void WriteColumns(const TextChar* columns, int length, int width);
// WriteText for text a user gave (a file name, a search string, a message
// holding them): under utf8 its UTF-8 characters as themselves. Returns the
// cells the text took, before the padding.
int WriteUtf8Text(const char* text, int length, int width);
void WriteRepeated(uint8_t ch, int count);
// Writes count copies downwards; the write position stays.
void WriteDown(uint8_t ch, int count);
// Changes only the attributes of count cells; the write position stays.
void SetAttributes(uint8_t attribute, int count);
void ClearOutputWindow();
// Cells in a save area: height x width of the output window, row by row from
// the write position (callers put it at 1, 1). With `glyphs`, the cells'
// glyphs go there, as many.
size_t RectCellCount();
void SaveRect(Cell* cells, TextChar* glyphs = nullptr);
void RestoreRect(const Cell* cells, const TextChar* glyphs = nullptr);

// 0 hidden, 1 the editing cursor (by InsertMode), 2 the normal cursor,
// anything else a one-line cursor.
void SetCursorShape(int kind);
void Beep();
