// Reading a large file on several processors at once, into the same lines,
// messages and pool blocks as the chunked read of text_reader.cpp.
//
// The file is cut into segments at line ends. A first pass reads every
// segment at the same time, splits it as the chunked read would, and adds up
// the pool its lines take. The lines of all segments then lie end to end in
// one free block, where first fit by address puts the chunked read's lines
// too, and a second pass reads each segment again straight into the room of
// its lines and turns it into line nodes from the front; no copy of the file
// is kept beside them. Meanwhile one more job follows the chunks the chunked
// read would read, for the count its last "lines read..." message shows.
//
// It stands in for the chunked read only where no undo history records the
// lines and where that one would keep every line and lay them out the same
// way: one free block, below which no line
// would fit, holds all the lines and a few chunks more, and no chunk of the
// file holds lines that take more pool than the three chunks of room the
// chunked read leaves below its chunk.
#pragma once

#include <cstddef>
#include <cstdint>

struct ParallelReadLimits {
    uint64_t fromBytes;    // smaller files are read in chunks
    uint64_t segmentBytes; // the least a segment holds
    int segments;          // at most this many; 0: one per processor
    size_t pieceBytes;     // what one read of a pass takes (at least 1024)
};
ParallelReadLimits DefaultParallelReadLimits();
// Tests send small files through the parallel read with small limits.
void SetParallelReadLimits(const ParallelReadLimits& limits);

// What a read leaves for the reader's messages and the file's line ends.
struct ReadSummary {
    int32_t progressLines = 0;  // the count of the last "lines read..."; 0: none
    size_t longLineSplits = 0;  // pieces cut from lines longer than a line holds
    int8_t lineEnds = -1;       // LineEndKind of the first line end
    bool byteOrderMark = false; // under utf8 the file began with one
};

// Reads the whole file after the current line, as the chunked read does:
// each line after the one before, the last one becoming the current line,
// the other views and the block marks following. False, with nothing read,
// where it does not stand in for the chunked read, and when a read fails or
// the file changes meanwhile (the chunked read then goes over it anew); the
// line after the end may have become a line, as it does before the chunked
// read's first line.
bool ReadInParallel(int handle, ReadSummary& summary);
