// The screen as text: what --dump writes and what the scenario cases compare.
#pragma once

#include <string>

// The cell grid's characters as UTF-8, one line per row ended by "\n",
// trailing blanks kept, each byte as its CP437 glyph.
std::string ScreenText();

// Writes ScreenText to the file; false (with a message on standard error)
// when the file cannot be written.
bool WriteScreenDump(const char* path);
