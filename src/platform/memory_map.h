// Memory straight from the kernel: the line pool's region and the pool's
// bookkeeping arrays. Pages are private, anonymous and reserved lazily, so
// a mapping costs nothing until it is touched and reads as zeros until then.
#pragma once

#include <cstddef>

// Bytes of memory the system can give a new program without swapping
// (MemAvailable), or 0 when that cannot be learnt.
size_t AvailableMemory();

// A zero-filled mapping of `bytes` bytes, or nullptr when it cannot be had.
// It stays in small pages, also where the system would back it with large
// ones on its own: the first touch of a large page costs far more than its
// small pages' faults where the memory was just taken back by the system (a
// virtual machine's host reclaims what its guest freed, and a program
// started after others lands on such memory), and small pages are filled by
// several cores at once where a large file is read.
void* MapMemory(size_t bytes);
void UnmapMemory(void* start, size_t bytes);

// Makes the whole pages inside [start, start + bytes) present now, in one
// call: cheaper than a fault on each where all of them are about to be
// written. A hint: where the system cannot, the writes fault them in.
void FillPages(void* start, size_t bytes);

// Hands the whole pages inside [start, start + bytes) back to the system; the
// addresses stay ours and read as zeros when touched again. False on failure.
bool DiscardPages(void* start, size_t bytes);
