// The screen as text: what --dump writes and what the scenario cases compare.
#pragma once

#include <string>

// The cell grid's characters as UTF-8, one line per row ended by "\n",
// trailing blanks kept, each byte as its CP437 glyph, a wide character
// once for its two cells.
std::string ScreenText();

// The cell grid's attributes, two upper-case hex digits a cell, one line per
// row ended by "\n": the colours the scenario cases compare.
std::string ScreenAttributes();

// Where the cursor stands, as one line "ROW COLUMN SHAPE" (1-based; the
// shape normal, thin, tall or hidden); "none" without a backend.
std::string ScreenCursor();

// Where shut-down writes the last screen (--dump); empty for none.
extern std::string DumpPath;

// Where WriteScreenDump also puts ScreenAttributes (--dump-attributes); empty
// for none.
extern std::string AttributeDumpPath;

// Where WriteScreenDump also puts ScreenCursor (--dump-cursor); empty for
// none.
extern std::string CursorDumpPath;

// Writes ScreenText to the file (ScreenAttributes to AttributeDumpPath and
// ScreenCursor to CursorDumpPath); false (with a message on standard error)
// when a file cannot be written.
bool WriteScreenDump(const char* path);
