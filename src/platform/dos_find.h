// Directory searches: one at a time, in name order.
#pragma once

#include <cstdint>

// Attribute masks of a search.
constexpr uint16_t FindFiles = 0x00; // regular files only
constexpr uint16_t FindFilesAndDirectories = 0x30;

// Starts a search for `pattern`, a path whose last component may hold "*"
// and "?" (every other character stands for itself). Names beginning with "."
// are found only when the component does too; "*.*" also matches names
// without a dot. With directories in the mask, ".." is found for "*" and
// "*.*" below the root. Ends any previous search. Returns the first name
// found (the entry's name alone), or nullptr.
const char* DosFindFirst(const char* pattern, uint16_t mask);
// The next name of the search, or nullptr when it is over.
const char* DosFindNext();
// Attribute bits (dos_files.h) of the entry found last.
uint16_t DosFoundAttributes();
// Whether `name` matches the pattern component `pattern` as a search sees it.
bool NameMatchesPattern(const char* pattern, const char* name);
