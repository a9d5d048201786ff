// Macro files: the used part of the user's macro table, byte for byte.
//
// A file holds records one after another, with no header and no
// terminator. A record of one code byte binds its key straight to that
// command; any other record makes its key play the macro.
#pragma once

#include <cstdint>

// Replaces the user's macros with those of the file and binds their keys;
// false (and an empty table) when nothing usable was read.
bool LoadMacroFile(const char* name);

int16_t ReadMacro();
int16_t WriteMacro();
