// Reading a text file into the current FileBuffer.
#pragma once

#include "platform/file_identity.h"

#include <cstddef>
#include <cstdint>

// Results of the loader beside 0 (done) and an errno value from reading.
constexpr int LoadNothingOpened = -1; // no file could be opened
constexpr int LoadCannotOpen = -2;    // the file cannot be opened (and was quit)
constexpr int LoadOutOfMemory = -6;   // memory ran out; what was read stays

// The LineEndKind (files/line_splitter.h) of the first line end of the file
// read last; it decides how the file is written back.
extern int8_t LastReadLineEnds;
// The UTF-8 byte-order mark, and whether the file read last began with one
// under utf8: it was kept out of the text, and a save writes it back.
constexpr uint8_t ByteOrderMarkBytes[3] = {0xEF, 0xBB, 0xBF};
extern bool LastReadByteOrderMark;
// The file read last as it was when it was opened: what a save later
// compares the disk with.
extern FileIdentity LastReadIdentity;

void InitTextReader();

// Inserts the file's lines after the current line, each becoming the current
// line. Only a regular file is opened. Returns 0 when the whole file was
// read, LoadCannotOpen, LoadOutOfMemory, or the errno of a failed read (the
// lines read so far stay).
int ReadTextFile(const char* name);

// The same for a text already in memory (standard input): 0, or
// LoadOutOfMemory when not all of it could be kept.
int ReadTextBytes(const uint8_t* data, size_t length);
