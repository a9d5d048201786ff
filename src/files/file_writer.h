// Writing text back to disk: the current file under its own name, safely,
// and the lines of the current buffer to any file.
#pragma once

#include <cstdint>

struct LineRange {
    int32_t first; // 1-based
    int32_t last;  // inclusive; below `first` when there is nothing to write
};

// The lines to write or print: the whole buffer, or the marked block's lines
// (a character block ending in column 1 leaves its last line out).
LineRange OutputRange(bool block);

// Writes every line of the current buffer, or with `block` the marked
// block's part of its lines, to `name`: appended to what the file holds, or
// as its whole new text, put in place only once it is safely on disk. Each
// line ends as the buffer's file was read (CR LF or LF); a 0x1A follows the
// last one when WriteEofMark is on. False after the failure's message.
bool WriteLines(const char* name, bool append, bool block);

// Saves the current file under its own name (through symbolic links): the
// old text stays on disk until the new one is complete, flushed, and renamed
// over it; with MakeBackups the old text stays as the ".bak" too. Returns 1
// when saved, 0 after the failure's message.
int SaveCurrentFile();
