// Memory straight from the kernel: the line pool's region and the pool's
// bookkeeping arrays. Pages are private, anonymous and reserved lazily, so
// a mapping costs nothing until it is touched and reads as zeros until then.
#pragma once

#include <cstddef>

// Bytes of memory the system can give a new program without swapping
// (MemAvailable), or 0 when that cannot be learnt.
size_t AvailableMemory();

// A zero-filled mapping of `bytes` bytes, or nullptr when it cannot be had.
void* MapMemory(size_t bytes);
void UnmapMemory(void* start, size_t bytes);

// Asks for the whole pages inside [start, start + bytes) to be backed by large
// pages where the system allows it, so that filling them costs one fault per
// large page instead of one per page. A hint: nothing changes where refused.
void PreferLargePages(void* start, size_t bytes);

// Hands the whole pages inside [start, start + bytes) back to the system; the
// addresses stay ours and read as zeros when touched again. False on failure.
bool DiscardPages(void* start, size_t bytes);
