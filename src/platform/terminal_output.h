// The flush: from the cell grid to the bytes a terminal needs to show it.
//
// `TerminalView` remembers what the terminal shows (cells, pen colour,
// cursor), so a flush sends only the difference: the changed cells, the
// colour changes between them and the cursor. Everything of one flush goes
// into one buffer, framed by synchronized-update markers, for one write.
// Nothing here touches the terminal itself.
#pragma once

#include "platform/backend.h"
#include "platform/cell_grid.h"
#include "platform/cell_text.h"
#include "platform/terminal_sgr.h"

#include <cstdint>
#include <string>
#include <vector>

// What the terminal is known to show.
struct TerminalView {
    int cols = 0; // the terminal's size
    int rows = 0;
    std::vector<GlyphCell> cells; // rows * cols; empty: nothing known, draw all
    int pen = -1;                 // attribute of the current SGR, -1 unknown
    int cursorRow = -1;           // 0-based; -1 unknown (also after the last column)
    int cursorCol = -1;
    int cursorVisible = -1; // 0 or 1, -1 unknown
    int cursorStyle = -1;   // the DECSCUSR (or console) number sent, -1 unknown
    ColorDepth depth = ColorDepth::Ansi16;
    bool linuxConsole = false; // cursor shapes by CSI ? n c, not DECSCUSR
    // Erased cells take the terminal's default colours, not the pen's (GNU
    // screen): blanks in a colour are written, never erased.
    bool eraseFillsDefault = false;
    bool showsTooSmallNote = false;
};

// Where the editor wants the cursor, and how it looks.
struct CursorRequest {
    int row0 = 0;
    int col0 = 0;
    CursorShape shape = CursorShape::Normal;
};

// A terminal smaller than this cannot hold a window: it gets a one-line note.
constexpr int MinUsableCols = 20;
constexpr int MinUsableRows = 4;
constexpr char TooSmallNote[] = "Terminal too small";

// Starts over for a terminal of this size: the next flush draws everything.
void ResetView(TerminalView& view, int cols, int rows);

// Appends the bytes that make the terminal show `grid` (gridCols x gridRows,
// clipped to the terminal) with its glyph plane (none when null) and the
// cursor; updates the view to match. Appends nothing when the terminal
// already shows all of it.
void ComposeFlush(TerminalView& view, const Cell* grid, int gridCols, int gridRows,
                  const CursorRequest& cursor, std::string& out, const TextChar* glyphs = nullptr);

// Appends the bytes that show only TooSmallNote on a cleared screen.
void ComposeTooSmall(TerminalView& view, std::string& out);
