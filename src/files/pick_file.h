// The directory pick list: the entries of a directory shown in a pick list,
// the user moving into subdirectories and up on the way to a file.
#pragma once

#include "ui/pick_list.h"

#include <climits>

extern PickListBox FileListBox;     // the list as last shown; keeps its selection
extern char LastListSpec[PATH_MAX]; // the pattern the list showed last

void InitPickFile();

// Lists what `pattern` (a full path ending in a file pattern) matches, with
// the subdirectories, and lets the user choose. 1 with the chosen file's full
// path in `result`; 0 with `result` empty when the list was left without a
// choice, nothing matched ("File not found.") or memory was short (silently).
// Browsing makes each directory entered the current directory.
int PickFile(const char* pattern, char (&result)[PATH_MAX]);

// What ResolveFileAnswer found for a prompt's answer.
enum FileAnswer : int {
    ExistingFile = 0, // the answer now holds the full path of an existing or chosen file
    NoSuchFile = 1,   // the full path the file would have (or the answer, when unresolvable)
    NoChoice = 2,     // the pick list was left without a file, or could not be shown
};

// Resolves a typed file name in place; a directory, an empty answer or a
// wildcard opens the pick list.
FileAnswer ResolveFileAnswer(char (&answer)[PATH_MAX]);
