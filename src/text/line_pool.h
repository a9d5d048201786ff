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

// Takes the region: the memory available at start-up (capped at the 32 GiB
// that 32-bit offsets reach, and at what the system will actually map),
// leaving `reserve` 16-byte paragraphs to the system when the pool still keeps
// more than 64 KB. `capacity` (bytes) replaces the available memory so tests
// can make a tiny pool. False when no region can be had.
bool PoolCreate(uint32_t reserve, size_t capacity = 0);
void PoolDestroy(); // gives the region back; only tests and exit need it
size_t PoolSize();  // the region, in whole paragraphs

// NullAddr when no free block is large enough; reports nothing itself. A
// size of 0 takes 8 bytes like 1 to 8 do, so every block has an address.
PoolAddr PoolAlloc(size_t size);
void PoolFree(PoolAddr block, size_t size);
// The free block whose low end PoolAlloc would take for `size` bytes, left
// as it is; NullAddr when none is large enough.
PoolAddr PoolFirstFit(size_t size);

size_t PoolLargestFree(); // largest free block, in whole paragraphs
size_t PoolTotalFree();   // all free memory, in whole paragraphs
size_t PoolFreeBlockCount();

// Walks the free blocks in address order: the first one above `after`
// (NullAddr to begin), NullAddr past the last. Used to check the pool.
PoolAddr PoolNextFreeBlock(PoolAddr after);
size_t PoolFreeBlockSize(PoolAddr block); // in bytes

// Lend the free tail of the region to the system while a child runs, and
// take it back. Release fails when the last free block does not reach the
// region's end or has one paragraph only. The lent pages stay mapped (only
// their contents are dropped), so reclaiming always gets all of them back.
bool PoolReleaseTail();
bool PoolReclaimTail();

// Bytes from the region's start to the end of the highest block ever handed
// out: past them only free-block headers were ever written.
size_t PoolUsedBytes();

// Line nodes: a 10-byte header and the text. NodeAlloc shows "Out of memory"
// (through OutOfMemoryReporter) when it fails.
PoolAddr NodeAlloc(unsigned length);
void NodeFree(PoolAddr node);

// Set by the screen layer at start-up; the text layer calls it where an
// allocation the user asked for fails.
extern void (*OutOfMemoryReporter)();
