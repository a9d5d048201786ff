// The address tree under the free-block index: which units start a free
// block, and the largest block under every node.
//
// A bitmap marks the units where free blocks start (a block's size, in
// 8-byte units, is written in its first bytes inside the pool), and a 64-way
// tree above it holds the largest free block under each node. Each inner
// node also marks which children hold a block of at least 1, 2, 4 ... 128
// units, so a walk skips the empty children and those too small in one step.
// First fit, the neighbours of an address and the largest block are then a
// walk of at most six levels, however many blocks there are. Everything
// lives in its own mapping, whose pages are touched only where blocks lie.
#pragma once

#include "text/pool_address.h"

#include <cstddef>
#include <cstdint>

// Covers units 0 .. `units` - 1, all allocated; false when the mapping
// cannot be had.
bool FreeTreeCreate(size_t units);
void FreeTreeDestroy();

// Each takes the block's size from its header, which the caller has written.
void FreeTreeAdd(PoolAddr block);
void FreeTreeDrop(PoolAddr block);
void FreeTreeResized(PoolAddr block);
// The block at `from` now starts at `to`, from + 1 <= to.
void FreeTreeMove(PoolAddr from, PoolAddr to);

bool FreeTreeHas(uint64_t unit); // a block of the tree starts at `unit`
// The lowest block of at least `units` (>= 1) units; NullAddr when none.
PoolAddr FreeTreeFirstFit(uint32_t units);
// The nearest block starting below / above `unit`; NullAddr when none.
PoolAddr FreeTreeBelow(uint64_t unit);
PoolAddr FreeTreeAbove(uint64_t unit);
PoolAddr FreeTreeHighest();
uint32_t FreeTreeLargest(); // 0 when the tree is empty
// The largest block starting below `unit`; 0 when none.
uint32_t FreeTreeLargestBelow(uint64_t unit);
