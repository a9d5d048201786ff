// The screen as text: what --dump writes and what the scenario cases compare.
#pragma once

#include <string>

// The cell grid's characters as UTF-8, one line per row ended by "\n",
// trailing blanks kept, each byte as its CP437 glyph.
std::string ScreenText();

// The cell grid's attributes, two upper-case hex digits a cell, one line per
// row ended by "\n": the colours the scenario cases compare.
std::string ScreenAttributes();

// Where shut-down writes the last screen (--dump); empty for none.
extern std::string DumpPath;

// Where WriteScreenDump also puts ScreenAttributes (--dump-attributes); empty
// for none.
extern std::string AttributeDumpPath;

// Writes ScreenText to the file (and ScreenAttributes to AttributeDumpPath);
// false (with a message on standard error) when a file cannot be written.
bool WriteScreenDump(const char* path);
