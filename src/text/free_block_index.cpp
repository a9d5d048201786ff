#include "text/free_block_index.h"

#include "text/free_block_tree.h"
#include "text/line_pool.h"

#include <algorithm>

namespace {

// The blocks kept outside the tree. Every tree block lies below the tail,
// and the carved block too; when the tail goes, the highest of the others
// takes its place.
struct Outside {
    PoolAddr tail = NullAddr;
    PoolAddr carved = NullAddr;
    uint32_t belowCarved = 0;      // at least the size of every tree block below `carved`
    PoolAddr lastSplit = NullAddr; // what was left of the last tree block split
    size_t count = 0;              // free blocks, in the tree or not
    uint64_t total = 0;            // units in them
};

Outside Free;

uint32_t& HeaderUnits(PoolAddr block)
{
    return *PoolAt<uint32_t>(block);
}

uint32_t UnitsOf(PoolAddr block)
{
    return block != NullAddr ? HeaderUnits(block) : 0;
}

// A tree block below the carved one now has `units` units.
void BelowCarvedGrew(PoolAddr block, uint32_t units)
{
    if (Free.carved != NullAddr && block < Free.carved)
        Free.belowCarved = std::max(Free.belowCarved, units);
}

// The tree block split at `from` is split again at `to`: it leaves the tree
// as the carved block, and the one carved before goes back.
void StartCarving(PoolAddr from, PoolAddr to)
{
    FreeTreeDrop(from);
    if (Free.carved != NullAddr)
        FreeTreeAdd(Free.carved);
    Free.carved = to;
    Free.belowCarved = FreeTreeLargestBelow(to);
}

// The block at `from` now starts at `to` (to > from) with `units` units.
void MoveStart(PoolAddr from, PoolAddr to, uint32_t units)
{
    Free.total = Free.total - HeaderUnits(from) + units;
    HeaderUnits(to) = units;
    if (from == Free.tail) {
        Free.tail = to;
    } else if (from == Free.carved) {
        Free.carved = to;
    } else if (from == Free.lastSplit) {
        StartCarving(from, to);
    } else {
        FreeTreeMove(from, to);
        Free.lastSplit = to;
    }
}

// The lowest free block of at least `units` (>= 1) units; NullAddr when none.
PoolAddr FirstFit(uint32_t units)
{
    const bool carvedFits = UnitsOf(Free.carved) >= units;
    // Nothing below the carved block is large enough.
    if (carvedFits && units > Free.belowCarved)
        return Free.carved;
    PoolAddr found = FreeTreeFirstFit(units);
    if (carvedFits && (found == NullAddr || Free.carved < found))
        found = Free.carved;
    if (found == NullAddr && UnitsOf(Free.tail) >= units)
        found = Free.tail;
    return found;
}

} // namespace

bool FreeIndexCreate(size_t units)
{
    FreeIndexDestroy();
    return FreeTreeCreate(units);
}

void FreeIndexDestroy()
{
    FreeTreeDestroy();
    Free = Outside{};
}

void FreeIndexInsert(PoolAddr block, uint32_t units)
{
    HeaderUnits(block) = units;
    ++Free.count;
    Free.total += units;
    if (Free.tail == NullAddr) {
        Free.tail = block;
    } else if (block > Free.tail) {
        FreeTreeAdd(Free.tail);
        Free.tail = block;
    } else if (Free.carved == NullAddr) {
        // The next request most likely takes the block just given back (the
        // reader frees the room for a chunk's lines just before storing them).
        Free.carved = block;
        Free.belowCarved = FreeTreeLargestBelow(block);
    } else {
        BelowCarvedGrew(block, units);
        FreeTreeAdd(block);
    }
}

void FreeIndexRemove(PoolAddr block)
{
    --Free.count;
    Free.total -= HeaderUnits(block);
    if (block == Free.carved) {
        Free.carved = NullAddr;
    } else if (block != Free.tail) {
        FreeTreeDrop(block);
    } else if (const PoolAddr high = FreeTreeHighest(); Free.carved > high) {
        Free.tail = Free.carved;
        Free.carved = NullAddr;
    } else {
        Free.tail = high;
        if (high != NullAddr)
            FreeTreeDrop(high);
    }
}

void FreeIndexResize(PoolAddr block, uint32_t units)
{
    Free.total = Free.total - HeaderUnits(block) + units;
    HeaderUnits(block) = units;
    if (block == Free.tail || block == Free.carved)
        return;
    BelowCarvedGrew(block, units);
    FreeTreeResized(block);
}

PoolAddr FreeIndexTake(uint32_t units)
{
    units = std::max<uint32_t>(units, 1);
    const PoolAddr block = FirstFit(units);
    if (block == NullAddr)
        return NullAddr;
    const uint32_t found = HeaderUnits(block);
    if (found == units)
        FreeIndexRemove(block);
    else
        MoveStart(block, block + units, found - units);
    return block;
}

PoolAddr FreeIndexFirstFit(uint32_t units)
{
    return FirstFit(std::max<uint32_t>(units, 1));
}

bool FreeIndexStartsBlock(uint64_t unit)
{
    if (unit == NullAddr)
        return false;
    return unit == Free.tail || unit == Free.carved || FreeTreeHas(unit);
}

uint32_t FreeIndexSize(PoolAddr block)
{
    return HeaderUnits(block);
}

PoolAddr FreeIndexBlockBelow(uint64_t unit)
{
    if (Free.tail != NullAddr && Free.tail < unit)
        return Free.tail;
    const PoolAddr below = FreeTreeBelow(unit);
    if (Free.carved != NullAddr && Free.carved < unit && Free.carved > below)
        return Free.carved;
    return below;
}

PoolAddr FreeIndexBlockAbove(uint64_t unit)
{
    PoolAddr above = FreeTreeAbove(unit);
    if (Free.carved > unit && (above == NullAddr || Free.carved < above))
        above = Free.carved;
    if (above == NullAddr && Free.tail > unit)
        above = Free.tail;
    return above;
}

uint32_t FreeIndexLargest()
{
    return std::max({FreeTreeLargest(), UnitsOf(Free.carved), UnitsOf(Free.tail)});
}
uint64_t FreeIndexTotal()
{
    return Free.total;
}
size_t FreeIndexCount()
{
    return Free.count;
}
