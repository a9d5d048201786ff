// The line pool: one region from which every long-lived piece of text
// storage is taken (line nodes, buffer and window records, work areas).
//
// First fit by address; blocks carry no header, so whoever frees a block
// passes its size back. Every size is rounded up to a multiple of 8 bytes.
#pragma once

#include "text/pool_address.h"

#include <cstddef>
#include <cstdint>

extern uint8_t* PoolBase; // start of the region; pool address a is PoolBase + 8 * a

inline void* PoolPointer(PoolAddr addr)
{
    return PoolBase + size_t(addr) * 8;
}
template <class T> T* PoolAt(PoolAddr addr)
{
    return static_cast<T*>(PoolPointer(addr));
}

// Takes the region, leaving `reserve` 16-byte paragraphs to the system when
// the pool still keeps more than 64 KB. `capacity` (bytes) replaces "all
// available memory" so tests can make a tiny pool. False when it cannot be had.
bool PoolCreate(uint32_t reserve, size_t capacity = 0);
void PoolDestroy(); // gives the region back; only tests and exit need it
size_t PoolSize();  // the region, in whole paragraphs

// NullAddr when no free block is large enough; reports nothing itself.
PoolAddr PoolAlloc(size_t size);
void PoolFree(PoolAddr block, size_t size);

size_t PoolLargestFree(); // largest free block, in whole paragraphs
size_t PoolTotalFree();   // all free memory, in whole paragraphs
size_t PoolFreeBlockCount();

// Walks the free blocks in address order: the first one above `after`
// (NullAddr to begin), NullAddr past the last. Used to check the pool.
PoolAddr PoolNextFreeBlock(PoolAddr after);
size_t PoolFreeBlockSize(PoolAddr block); // in bytes

// Lend the free tail of the region to the system while a child runs, and
// take it back; false when nothing could be lent, or not all came back.
bool PoolReleaseTail();
bool PoolReclaimTail();

// Line nodes: a 10-byte header and the text. NodeAlloc shows "Out of memory"
// (through OutOfMemoryReporter) when it fails.
PoolAddr NodeAlloc(unsigned length);
void NodeFree(PoolAddr node);

// Set by the screen layer at start-up; the text layer calls it where an
// allocation the user asked for fails.
extern void (*OutOfMemoryReporter)();
