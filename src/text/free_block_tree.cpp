#include "text/free_block_tree.h"

#include "text/line_pool.h"
#include "text/pool_memory.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t Fan = 64;   // children per tree node, bits per bitmap word
constexpr int MaxLevels = 8; // 64^6 already passes 2^32 units

// Children are sorted into size classes: bit i of atLeast[k] is set when
// child i holds a free block of at least 2^k units, so atLeast[0] marks the
// children holding any block. A first fit for n units need look only at the
// children of n's class below the first child of the class above, all of
// whose blocks are large enough; the line sizes (up to 66 units) all have
// a class above them.
constexpr int SizeClasses = 8;

struct Children {
    uint64_t atLeast[SizeClasses] = {};
};

int ClassesOf(uint32_t units)
{
    return std::min(SizeClasses, int(std::bit_width(units)));
}

// Level 0 holds the largest block starting in each 64-unit group (one bitmap
// word); level k + 1 the largest of 64 entries of level k, with their
// Children record. The top level has one entry.
struct Tree {
    void* mapping = nullptr;
    size_t mappedBytes = 0;
    uint64_t* starts = nullptr; // bit u % 64 of word u / 64: a free block starts at unit u
    uint32_t* largest[MaxLevels] = {};
    Children* children[MaxLevels] = {}; // levels 1 .. top
    size_t entries[MaxLevels] = {};
    int top = 0;
};

Tree Free;

uint32_t& HeaderUnits(PoolAddr block)
{
    return *PoolAt<uint32_t>(block);
}

size_t Ceil(size_t n, size_t d)
{
    return (n + d - 1) / d;
}

uint64_t Bit(uint64_t n)
{
    return uint64_t(1) << (n % Fan);
}

// A child moved from `old` to `value` units: it changes the classes between.
void Reclass(Children& node, uint32_t slot, uint32_t old, uint32_t value)
{
    int from = ClassesOf(old), to = ClassesOf(value);
    if (from > to)
        std::swap(from, to);
    for (int k = from; k < to; ++k)
        node.atLeast[k] ^= Bit(slot);
}

// The largest block under those children of entry `parent` of level
// `level` + 1 that `among` marks: it lies in one of the highest class present.
uint32_t LargestOf(int level, size_t parent, uint64_t among)
{
    const Children& node = Free.children[level + 1][parent];
    int k = SizeClasses - 1;
    while (k > 0 && (node.atLeast[k] & among) == 0)
        --k;
    uint32_t best = 0;
    for (uint64_t bits = node.atLeast[k] & among; bits; bits &= bits - 1)
        best = std::max(best, Free.largest[level][parent * Fan + std::countr_zero(bits)]);
    return best;
}

// Sets one entry and carries the change up only as far as it changes a maximum.
void SetEntry(int level, size_t at, uint32_t value)
{
    for (;;) {
        const uint32_t old = Free.largest[level][at];
        if (old == value)
            return;
        Free.largest[level][at] = value;
        if (level == Free.top)
            return;
        const size_t parent = at / Fan;
        Children& node = Free.children[level + 1][parent];
        Reclass(node, uint32_t(at % Fan), old, value);
        const uint32_t parentOld = Free.largest[level + 1][parent];
        if (value < parentOld) {
            if (old != parentOld)
                return; // another child holds the parent's maximum
            value = LargestOf(level, parent, ~uint64_t(0));
        }
        ++level;
        at = parent;
    }
}

void RefreshGroup(size_t word)
{
    uint32_t best = 0;
    for (uint64_t bits = Free.starts[word]; bits; bits &= bits - 1)
        best = std::max(best, HeaderUnits(PoolAddr(word * Fan + std::countr_zero(bits))));
    SetEntry(0, word, best);
}

// The children of entry `at` of `level` that hold a free block (level 0: the
// blocks starting in that group).
uint64_t UsedBelow(int level, size_t at)
{
    return level == 0 ? Free.starts[at] : Free.children[level][at].atLeast[0];
}

size_t Lowest(size_t at, uint64_t used)
{
    return at * Fan + size_t(std::countr_zero(used));
}
size_t Highest(size_t at, uint64_t used)
{
    return at * Fan + 63 - size_t(std::countl_zero(used));
}

// From entry `at` of `level`, which holds a free block, down to its lowest
// (or highest) block.
PoolAddr DescendLowest(int level, size_t at)
{
    for (; level >= 0; --level)
        at = Lowest(at, UsedBelow(level, at));
    return PoolAddr(at);
}
PoolAddr DescendHighest(int level, size_t at)
{
    for (; level >= 0; --level)
        at = Highest(at, UsedBelow(level, at));
    return PoolAddr(at);
}

// The lowest child of entry `at` of `level` holding a block of `units` or more.
size_t FirstFitChild(int level, size_t at, uint32_t units)
{
    const Children& node = Free.children[level][at];
    const int k = ClassesOf(units) - 1; // 2^k <= units
    const uint64_t sure = k + 1 < SizeClasses ? node.atLeast[k + 1] : 0;
    uint64_t maybe = node.atLeast[k];
    if (sure)
        maybe &= (sure & -sure) - 1;
    for (; maybe; maybe &= maybe - 1) {
        const size_t child = Lowest(at, maybe);
        if (Free.largest[level - 1][child] >= units)
            return child;
    }
    return Lowest(at, sure);
}

} // namespace

bool FreeTreeCreate(size_t units)
{
    FreeTreeDestroy();
    size_t words = std::max<size_t>(1, Ceil(units, Fan));
    size_t bytes = words * sizeof(uint64_t);
    int levels = 0;
    for (size_t n = words;; n = Ceil(n, Fan)) {
        Free.entries[levels] = n;
        bytes += n * sizeof(uint32_t);
        if (levels > 0)
            bytes += n * sizeof(Children);
        ++levels;
        if (n == 1)
            break;
    }
    Free.mapping = PoolMapMemory(bytes);
    if (!Free.mapping)
        return false;
    Free.mappedBytes = bytes;
    Free.top = levels - 1;
    // Zero-filled pages are empty Children records, so nothing needs writing.
    Free.starts = static_cast<uint64_t*>(Free.mapping);
    auto* records = reinterpret_cast<Children*>(Free.starts + words);
    for (int k = 1; k < levels; ++k) {
        Free.children[k] = records;
        records += Free.entries[k];
    }
    auto* next = reinterpret_cast<uint32_t*>(records);
    for (int k = 0; k < levels; ++k) {
        Free.largest[k] = next;
        next += Free.entries[k];
    }
    return true;
}

void FreeTreeDestroy()
{
    PoolUnmapMemory(Free.mapping, Free.mappedBytes);
    Free = Tree{};
}

void FreeTreeAdd(PoolAddr block)
{
    Free.starts[block / Fan] |= Bit(block);
    RefreshGroup(block / Fan);
}

void FreeTreeDrop(PoolAddr block)
{
    Free.starts[block / Fan] &= ~Bit(block);
    RefreshGroup(block / Fan);
}

void FreeTreeResized(PoolAddr block)
{
    RefreshGroup(block / Fan);
}

void FreeTreeMove(PoolAddr from, PoolAddr to)
{
    Free.starts[from / Fan] &= ~Bit(from);
    Free.starts[to / Fan] |= Bit(to);
    RefreshGroup(to / Fan);
    if (from / Fan != to / Fan)
        RefreshGroup(from / Fan);
}

bool FreeTreeHas(uint64_t unit)
{
    return unit / Fan < Free.entries[0] && (Free.starts[unit / Fan] & Bit(unit));
}

PoolAddr FreeTreeFirstFit(uint32_t units)
{
    if (Free.largest[Free.top][0] < units)
        return NullAddr;
    size_t at = 0;
    for (int level = Free.top; level > 0; --level)
        at = FirstFitChild(level, at, units);
    for (uint64_t bits = Free.starts[at]; bits; bits &= bits - 1) {
        PoolAddr block = PoolAddr(Lowest(at, bits));
        if (HeaderUnits(block) >= units)
            return block;
    }
    return NullAddr; // not reached: the group's maximum promised a fit
}

PoolAddr FreeTreeBelow(uint64_t unit)
{
    if (unit == 0)
        return NullAddr;
    uint64_t last = std::min<uint64_t>(unit - 1, Free.entries[0] * Fan - 1);
    size_t at = last / Fan;
    uint64_t low = Free.starts[at] & (~uint64_t(0) >> (63 - last % Fan));
    if (low)
        return PoolAddr(Highest(at, low));
    // Climb until a node has a used sibling on its left, then go down its right edge.
    for (int level = 0; level < Free.top; ++level) {
        const size_t parent = at / Fan;
        const uint64_t left = UsedBelow(level + 1, parent) & (Bit(at) - 1);
        if (left)
            return DescendHighest(level, Highest(parent, left));
        at = parent;
    }
    return NullAddr;
}

PoolAddr FreeTreeAbove(uint64_t unit)
{
    uint64_t first = unit + 1;
    if (first >= Free.entries[0] * Fan)
        return NullAddr;
    size_t at = first / Fan;
    uint64_t high = Free.starts[at] & (~uint64_t(0) << (first % Fan));
    if (high)
        return PoolAddr(Lowest(at, high));
    for (int level = 0; level < Free.top; ++level) {
        const size_t parent = at / Fan;
        const uint64_t right = UsedBelow(level + 1, parent) & ~(Bit(at) * 2 - 1);
        if (right)
            return DescendLowest(level, Lowest(parent, right));
        at = parent;
    }
    return NullAddr;
}

PoolAddr FreeTreeHighest()
{
    return FreeTreeBelow(Free.entries[0] * Fan);
}

uint32_t FreeTreeLargest()
{
    return Free.largest[Free.top] ? Free.largest[Free.top][0] : 0;
}

uint32_t FreeTreeLargestBelow(uint64_t unit)
{
    if (unit >= Free.entries[0] * Fan)
        return FreeTreeLargest();
    size_t at = unit / Fan;
    uint32_t best = 0;
    for (uint64_t bits = Free.starts[at] & (Bit(unit) - 1); bits; bits &= bits - 1)
        best = std::max(best, HeaderUnits(PoolAddr(Lowest(at, bits))));
    // On the way up, the siblings left of each node.
    for (int level = 0; level < Free.top; ++level) {
        best = std::max(best, LargestOf(level, at / Fan, Bit(at) - 1));
        at /= Fan;
    }
    return best;
}
