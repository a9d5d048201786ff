#include "text/free_block_index.h"

#include "platform/memory_map.h"
#include "text/line_pool.h"

#include <algorithm>
#include <bit>

namespace {

constexpr size_t Fan = 64;   // children per tree node, bits per bitmap word
constexpr int MaxLevels = 8; // 64^6 already passes 2^32 units

// Level 0 holds the largest block starting in each 64-unit group (one bitmap
// word); level k + 1 the largest of 64 entries of level k. The top level has
// one entry.
struct Index {
    void* mapping = nullptr;
    size_t mappedBytes = 0;
    uint64_t* starts = nullptr; // bit u % 64 of word u / 64: a free block starts at unit u
    uint32_t* largest[MaxLevels] = {};
    size_t entries[MaxLevels] = {};
    int top = 0;
    size_t count = 0;   // free blocks
    uint64_t total = 0; // units in them
};

Index Free;

uint32_t& HeaderUnits(PoolAddr block)
{
    return *PoolAt<uint32_t>(block);
}

size_t Ceil(size_t n, size_t d)
{
    return (n + d - 1) / d;
}

// The children of entry `parent` of level k + 1, as a range of level k.
size_t ChildBegin(size_t parent)
{
    return parent * Fan;
}
size_t ChildEnd(int level, size_t parent)
{
    return std::min(Free.entries[level], parent * Fan + Fan);
}

uint32_t LargestOfChildren(int level, size_t parent)
{
    uint32_t best = 0;
    for (size_t i = ChildBegin(parent); i < ChildEnd(level, parent); ++i)
        best = std::max(best, Free.largest[level][i]);
    return best;
}

// Sets one entry and carries the change up only as far as it changes a maximum.
void SetEntry(int level, size_t at, uint32_t value)
{
    for (;;) {
        uint32_t old = Free.largest[level][at];
        if (old == value)
            return;
        Free.largest[level][at] = value;
        if (level == Free.top)
            return;
        size_t parent = at / Fan;
        uint32_t parentOld = Free.largest[level + 1][parent];
        if (value <= parentOld) {
            if (old != parentOld)
                return; // another child holds the parent's maximum
            value = LargestOfChildren(level, parent);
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

uint64_t Bit(uint64_t unit)
{
    return uint64_t(1) << (unit % Fan);
}

PoolAddr HighestIn(size_t word)
{
    return PoolAddr(word * Fan + 63 - std::countl_zero(Free.starts[word]));
}
PoolAddr LowestIn(size_t word)
{
    return PoolAddr(word * Fan + std::countr_zero(Free.starts[word]));
}

} // namespace

bool FreeIndexCreate(size_t units)
{
    FreeIndexDestroy();
    size_t words = std::max<size_t>(1, Ceil(units, Fan));
    size_t bytes = words * sizeof(uint64_t);
    int levels = 0;
    for (size_t n = words;; n = Ceil(n, Fan)) {
        Free.entries[levels++] = n;
        bytes += n * sizeof(uint32_t);
        if (n == 1)
            break;
    }
    Free.mapping = MapMemory(bytes);
    if (!Free.mapping)
        return false;
    Free.mappedBytes = bytes;
    Free.top = levels - 1;
    Free.starts = static_cast<uint64_t*>(Free.mapping);
    uint32_t* next = reinterpret_cast<uint32_t*>(Free.starts + words);
    for (int k = 0; k < levels; ++k) {
        Free.largest[k] = next;
        next += Free.entries[k];
    }
    return true;
}

void FreeIndexDestroy()
{
    UnmapMemory(Free.mapping, Free.mappedBytes);
    Free = Index{};
}

void FreeIndexInsert(PoolAddr block, uint32_t units)
{
    HeaderUnits(block) = units;
    Free.starts[block / Fan] |= Bit(block);
    ++Free.count;
    Free.total += units;
    RefreshGroup(block / Fan);
}

void FreeIndexRemove(PoolAddr block)
{
    Free.starts[block / Fan] &= ~Bit(block);
    --Free.count;
    Free.total -= HeaderUnits(block);
    RefreshGroup(block / Fan);
}

void FreeIndexResize(PoolAddr block, uint32_t units)
{
    Free.total = Free.total - HeaderUnits(block) + units;
    HeaderUnits(block) = units;
    RefreshGroup(block / Fan);
}

void FreeIndexMove(PoolAddr from, PoolAddr to, uint32_t units)
{
    Free.total = Free.total - HeaderUnits(from) + units;
    Free.starts[from / Fan] &= ~Bit(from);
    Free.starts[to / Fan] |= Bit(to);
    HeaderUnits(to) = units;
    RefreshGroup(to / Fan);
    if (from / Fan != to / Fan)
        RefreshGroup(from / Fan);
}

bool FreeIndexStartsBlock(uint64_t unit)
{
    return unit / Fan < Free.entries[0] && (Free.starts[unit / Fan] & Bit(unit));
}

uint32_t FreeIndexSize(PoolAddr block)
{
    return HeaderUnits(block);
}

PoolAddr FreeIndexFirstFit(uint32_t units)
{
    if (Free.largest[Free.top][0] < units)
        return NullAddr;
    size_t at = 0;
    for (int level = Free.top; level > 0; --level) {
        size_t child = ChildBegin(at);
        while (Free.largest[level - 1][child] < units)
            ++child;
        at = child;
    }
    for (uint64_t bits = Free.starts[at]; bits; bits &= bits - 1) {
        PoolAddr block = PoolAddr(at * Fan + std::countr_zero(bits));
        if (HeaderUnits(block) >= units)
            return block;
    }
    return NullAddr; // not reached: the group's maximum promised a fit
}

PoolAddr FreeIndexBlockBelow(uint64_t unit)
{
    if (unit == 0 || Free.count == 0)
        return NullAddr;
    uint64_t last = std::min<uint64_t>(unit - 1, Free.entries[0] * Fan - 1);
    size_t word = last / Fan;
    uint64_t low = Free.starts[word] & (~uint64_t(0) >> (63 - last % Fan));
    if (low)
        return PoolAddr(word * Fan + 63 - std::countl_zero(low));
    // Climb until a node has a non-empty sibling on its left, then go down its right edge.
    int level = 0;
    size_t at = word;
    for (;;) {
        if (level == Free.top)
            return NullAddr;
        size_t first = at / Fan * Fan;
        while (at > first && Free.largest[level][at - 1] == 0)
            --at;
        if (at > first) {
            --at;
            break;
        }
        at /= Fan;
        ++level;
    }
    for (; level > 0; --level) {
        size_t child = ChildEnd(level - 1, at);
        while (Free.largest[level - 1][child - 1] == 0)
            --child;
        at = child - 1;
    }
    return HighestIn(at);
}

PoolAddr FreeIndexBlockAbove(uint64_t unit)
{
    uint64_t first = unit + 1;
    if (Free.count == 0 || first >= Free.entries[0] * Fan)
        return NullAddr;
    size_t word = first / Fan;
    uint64_t high = Free.starts[word] & (~uint64_t(0) << (first % Fan));
    if (high)
        return PoolAddr(word * Fan + std::countr_zero(high));
    int level = 0;
    size_t at = word;
    for (;;) {
        if (level == Free.top)
            return NullAddr;
        size_t end = ChildEnd(level, at / Fan);
        while (at + 1 < end && Free.largest[level][at + 1] == 0)
            ++at;
        if (at + 1 < end) {
            ++at;
            break;
        }
        at /= Fan;
        ++level;
    }
    for (; level > 0; --level) {
        size_t child = ChildBegin(at);
        while (Free.largest[level - 1][child] == 0)
            ++child;
        at = child;
    }
    return LowestIn(at);
}

uint32_t FreeIndexLargest()
{
    return Free.largest[Free.top] ? Free.largest[Free.top][0] : 0;
}
uint64_t FreeIndexTotal()
{
    return Free.total;
}
size_t FreeIndexCount()
{
    return Free.count;
}
