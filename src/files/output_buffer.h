// The writer's output: bytes collected in one buffer and written with as few
// write calls as possible.
#pragma once

#include <cstddef>
#include <cstdint>

enum OutputFailure : uint8_t {
    OutputOk = 0,
    OutputWriteError, // the write call failed
    OutputDiskFull,   // it wrote fewer bytes than given
};

struct OutputBuffer {
    int handle;              // the open file
    uint8_t* data;           // the buffer
    size_t size;             // its size in bytes, at least 1
    size_t filled;           // bytes waiting to be written
    uint8_t failure;         // OutputFailure; once set, nothing more is written
    uint64_t written = 0;    // file offset after the bytes written so far
    uint64_t sentToDisk = 0; // the disk was asked to take the bytes before this offset
};

// The line end a file is written with: the one it was read with.
inline const char* LineEndText(bool crLf)
{
    return crLf ? "\r\n" : "\n";
}

// Adds `length` bytes of text and then the line end (empty for none). When
// they would fill the buffer it is written out first; a line longer than
// the whole buffer goes out in buffer-sized pieces, so no buffer, however
// small, is overrun. False once a write has failed.
bool AddOutput(OutputBuffer& out, const void* text, size_t length, const char* lineEnd);
// Writes what is waiting. False when the write fails or falls short.
bool FlushOutput(OutputBuffer& out);
