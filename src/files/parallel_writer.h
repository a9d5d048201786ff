// Writing the lines of a large file on several processors at once.
//
// The lines are cut into parts of about the same number of bytes; each part
// is put together in a buffer of its own and written where it goes in the
// file, so the copying of the text is shared out. The bytes on the disk are
// those the sequential write gives.
#pragma once

#include "files/output_buffer.h"
#include "text/pool_address.h"

#include <cstddef>
#include <cstdint>

struct ParallelWriteLimits {
    uint64_t fromBytes; // fewer bytes of lines are written by one processor
    uint64_t partBytes; // the least a part holds
    int parts;          // at most this many; 0: one per processor
    size_t bufferBytes; // what each part puts together before a write
};
ParallelWriteLimits DefaultParallelWriteLimits();
// Tests send small files through the parallel write with small limits.
void SetParallelWriteLimits(const ParallelWriteLimits& limits);

// `lines` lines from the one in `node`, each with its line end, walked
// once: the bytes they take and where the parts begin.
struct WritePlan {
    static constexpr int MaxParts = 32;
    uint64_t bytes = 0;
    int parts = 0; // 0 or 1: for the sequential write
    PoolAddr firstNode[MaxParts];
    int32_t lines[MaxParts];
    uint64_t offset[MaxParts]; // from the first line's start
};
void PlanWrite(PoolAddr node, int32_t lines, size_t lineEndLength, WritePlan& plan);

// Writes the planned lines, each followed by `lineEnd`, at the file offset
// `out.written`, as AddOutput would one after another into `out` (which
// holds nothing waiting), and leaves the file position after them. False,
// with nothing written, where it does not take the write (a plan of one
// part, no memory for the buffers). Taken, a failure is in `out.failure`:
// the one of the first part that failed.
bool WriteInParallel(const WritePlan& plan, const char* lineEnd, OutputBuffer& out);
