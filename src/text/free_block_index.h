// The free blocks of the line pool, indexed by address.
//
// Most free blocks live in the address tree (text/free_block_tree.h). Two
// stay outside it, because a file being read or a buffer being built takes
// block after block from the low end of the same free block, and walking
// and rewriting the tree for each of them would be most of the work:
// - the tail: the highest free block, normally the rest of the region;
// - the carved block: a lower one, the last freed while none was carved or
//   one that has just been split twice in a row, with a bound on every tree
//   block below it.
// Shrinking either from its low end then only rewrites its size, and a first
// fit that nothing below it can satisfy needs no walk. The answers are those
// of plain first fit by address over all free blocks.
#pragma once

#include "text/pool_address.h"

#include <cstddef>
#include <cstdint>

// Indexes units 0 .. `units` - 1 of the pool; false when the mapping cannot
// be had. Every unit starts out allocated.
bool FreeIndexCreate(size_t units);
void FreeIndexDestroy();

void FreeIndexInsert(PoolAddr block, uint32_t units);
void FreeIndexRemove(PoolAddr block);
void FreeIndexResize(PoolAddr block, uint32_t units);
// Takes `units` units from the low end of the first fit (a block of just
// that size goes whole); NullAddr when no block is large enough.
PoolAddr FreeIndexTake(uint32_t units);

bool FreeIndexStartsBlock(uint64_t unit);
uint32_t FreeIndexSize(PoolAddr block);

// The lowest free block of at least `units` units; NullAddr when none.
PoolAddr FreeIndexFirstFit(uint32_t units);
// The nearest free block starting below / above `unit`; NullAddr when none.
PoolAddr FreeIndexBlockBelow(uint64_t unit);
PoolAddr FreeIndexBlockAbove(uint64_t unit);

uint32_t FreeIndexLargest(); // units of the largest free block, 0 when none
uint64_t FreeIndexTotal();   // units in all free blocks
size_t FreeIndexCount();     // free blocks
