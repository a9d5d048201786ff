// Writing the lines of a large file on several processors at once.
//
// One walk over the lines measures them and cuts their bytes into pieces at
// fixed places in the file: every multiple of the piece size, wherever in a
// line or its end that falls. While the walk goes on, the other processors
// take each piece it has gone past, put it together in a buffer of their own
// and write it where it goes, and the disk is asked to take it at once. So
// the walk adds little to the time of the writes, no write crosses a piece's
// edge, and the flush at the end has little left to wait for. The bytes on
// the disk are those the sequential write gives.
#pragma once

#include "files/output_buffer.h"
#include "text/pool_address.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ParallelWriteLimits {
    uint64_t fromBytes; // fewer bytes of lines are written by one processor
    int workers;        // at most this many at once; 0: one per processor, up to 6
    size_t pieceBytes;  // the bytes of a piece (a write call), at least 1
};
ParallelWriteLimits DefaultParallelWriteLimits();
// Tests send small files through the parallel write with small limits.
void SetParallelWriteLimits(const ParallelWriteLimits& limits);

// Where a piece of the text begins.
struct PieceStart {
    PoolAddr node; // the line it begins in
    uint32_t skip; // bytes of that line and its end before the piece
};

// The lines of a write as far as the walk has gone: what they take, and where
// the pieces among them begin.
struct LineWalk {
    PoolAddr node;                  // the first line not yet walked
    int32_t linesLeft;              // lines from it on, itself included
    size_t lineEndLength;           // bytes of each line's end
    uint64_t start;                 // file offset of the first line
    uint64_t bytes = 0;             // bytes of the lines walked, with their ends
    std::vector<PieceStart> pieces; // in file order; never grows past its capacity
};

// A walk over `lines` lines from the one in `node`, to be written at file
// offset `start`, with room for the starts of as many pieces as they can
// have; nothing walked yet.
void StartLineWalk(PoolAddr node, int32_t lines, size_t lineEndLength, uint64_t start,
                   LineWalk& walk);
// Walks the first lines, as far as it takes to know whether their write is
// worth sharing out: true when it is; false when every line has been walked
// and they are too few for it (`bytes` is what they take).
bool WalkToParallelLimit(LineWalk& walk);

// Walks the rest of the lines and writes them all, each followed by
// `lineEnd`, at the file offset `out.written` (where the walk started), as
// AddOutput would one after another into `out`, which holds nothing waiting;
// leaves the file position after them. False, with nothing written, where it
// does not take the write (no memory for the buffers). Taken, a failure is in
// `out.failure`: the one of the first piece in the file that failed.
bool WriteInParallel(LineWalk& walk, const char* lineEnd, OutputBuffer& out);
