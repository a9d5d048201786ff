// What a cell shows, the same for the terminal and for the screen dump.
#pragma once

#include "platform/cell_grid.h"

#include <string>

// A cell with its glyph: what the terminal is told to show in one place.
struct GlyphCell {
    uint8_t ch = ' '; // the CP437 byte shown when glyph is 0
    uint8_t attr = 0x07;
    TextChar glyph = 0; // as GridGlyphs
};

// Whether the cell holds a character two columns wide; the next cell is
// then its tail.
bool IsWideCell(const GlyphCell& cell);

// The cells of a row, with their glyphs (none when `glyphs` is null), as
// they can be shown: the half of a wide character whose other half was
// written over (a pop-up's edge, a row cut short) is a blank in the half's
// colour, and a tail has the colour of its character.
void ShowableRow(const Cell* row, const TextChar* glyphs, int cols, GlyphCell* out);

// Appends the cell's text as UTF-8: the CP437 glyph of its byte, or the
// code points of its character, with a blank before a combining mark that
// has no character of its own to go on. A tail appends nothing.
void AppendCellText(std::string& out, const GlyphCell& cell);
