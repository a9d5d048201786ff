// The free blocks of the line pool, indexed by address.
//
// A free block's size (in 8-byte units) is written in its first bytes inside
// the pool. Outside the pool, in its own lazily touched mapping, a bitmap
// marks the units where free blocks start, and a 64-way tree above it holds
// the largest free block under each node. First fit, the neighbours of an
// address and the largest block are then a walk of at most six levels,
// however many free blocks there are.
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
// The block at `from` now starts at `to` (to > from) with `units` units.
void FreeIndexMove(PoolAddr from, PoolAddr to, uint32_t units);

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
