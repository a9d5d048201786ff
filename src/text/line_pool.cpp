#include "text/line_pool.h"

#include "text/free_block_index.h"
#include "text/line_node.h"
#include "text/pool_memory.h"

#include <algorithm>

uint8_t* PoolBase = nullptr;

static void NoReport() {}
void (*OutOfMemoryReporter)() = NoReport;

namespace {

constexpr size_t UnitBytes = 8;
constexpr size_t ParagraphBytes = 16;
constexpr uint32_t ReserveFloor = 4096; // paragraphs the pool keeps before a reserve counts
// Offsets are 32 bits in 8-byte units and unit 0 is the null address.
constexpr size_t MaxParagraphs = (size_t(UINT32_MAX) - 1) / 2;

size_t MappedBytes = 0;
uint64_t HighestUnit = 0; // the end of the highest block ever handed out
uint64_t RegionEnd = 0;   // first unit past the region (while lent: past what is kept)
uint32_t LentUnits = 0;   // units of the tail lent out by PoolReleaseTail

// The figures the status line asks for after every command, kept until a
// change makes them stale.
bool StatsStale = true;
size_t LargestParagraphs = 0;
size_t TotalParagraphs = 0;
size_t BlockCount = 0;

uint32_t UnitsFor(size_t bytes)
{
    return uint32_t(std::max<size_t>(1, (bytes + 7) / UnitBytes));
}

void RefreshStats()
{
    if (!StatsStale)
        return;
    LargestParagraphs = FreeIndexLargest() / 2;
    TotalParagraphs = size_t(FreeIndexTotal() / 2);
    BlockCount = FreeIndexCount();
    StatsStale = false;
}

// What the pool takes of the largest available block: all of it, less the
// reserve when the pool still keeps more than 64 KB.
size_t PoolParagraphs(size_t available, uint32_t reserve)
{
    if (available > reserve && available - reserve > ReserveFloor)
        return available - reserve;
    return available;
}

// Maps a region of that many paragraphs and its index, or nothing.
bool MapRegion(size_t paragraphs)
{
    if (paragraphs == 0)
        return false;
    // One unit more than the pool holds: the first one is the null address.
    MappedBytes = UnitBytes + paragraphs * ParagraphBytes;
    PoolBase = static_cast<uint8_t*>(PoolMapMemory(MappedBytes));
    RegionEnd = 1 + paragraphs * 2;
    if (!PoolBase || !FreeIndexCreate(RegionEnd)) {
        PoolDestroy();
        return false;
    }
    return true;
}

} // namespace

bool PoolCreate(uint32_t reserve, size_t capacity)
{
    PoolDestroy();
    size_t available = (capacity ? capacity : PoolAvailableMemory()) / ParagraphBytes;
    available = std::min(available, MaxParagraphs);
    if (!MapRegion(PoolParagraphs(available, reserve))) {
        // MemAvailable promises nothing under strict overcommit or a `ulimit -v`:
        // the largest block is then the largest one the system grants.
        size_t granted = 0, refused = available;
        while (refused - granted > 1) {
            size_t middle = granted + (refused - granted) / 2;
            if (MapRegion(PoolParagraphs(middle, reserve))) {
                granted = middle;
                PoolDestroy();
            } else {
                refused = middle;
            }
        }
        if (!MapRegion(PoolParagraphs(granted, reserve)))
            return false;
    }
    FreeIndexInsert(1, uint32_t(RegionEnd - 1));
    return true;
}

void PoolDestroy()
{
    FreeIndexDestroy();
    PoolUnmapMemory(PoolBase, MappedBytes);
    PoolBase = nullptr;
    MappedBytes = 0;
    RegionEnd = 0;
    LentUnits = 0;
    HighestUnit = 0;
    StatsStale = true;
}

PoolAddr PoolAlloc(size_t size)
{
    StatsStale = true;
    if (size > size_t(UINT32_MAX) * UnitBytes)
        return NullAddr;
    const PoolAddr block = FreeIndexTake(UnitsFor(size));
    if (block != NullAddr)
        HighestUnit = std::max<uint64_t>(HighestUnit, block + UnitsFor(size));
    return block;
}

void PoolFree(PoolAddr block, size_t size)
{
    StatsStale = true;
    if (block == NullAddr)
        return;
    uint32_t units = UnitsFor(size);
    if (FreeIndexStartsBlock(uint64_t(block) + units)) {
        PoolAddr after = block + units;
        units += FreeIndexSize(after);
        FreeIndexRemove(after);
    }
    PoolAddr before = FreeIndexBlockBelow(block);
    if (before != NullAddr && before + FreeIndexSize(before) == block)
        FreeIndexResize(before, FreeIndexSize(before) + units);
    else
        FreeIndexInsert(block, units);
}

PoolAddr PoolFirstFit(size_t size)
{
    if (size > size_t(UINT32_MAX) * UnitBytes)
        return NullAddr;
    return FreeIndexFirstFit(UnitsFor(size));
}

size_t PoolLargestFree()
{
    RefreshStats();
    return LargestParagraphs;
}

size_t PoolTotalFree()
{
    RefreshStats();
    return TotalParagraphs;
}

size_t PoolFreeBlockCount()
{
    RefreshStats();
    return BlockCount;
}

size_t PoolSize()
{
    return size_t(RegionEnd + LentUnits - (PoolBase ? 1 : 0)) / 2;
}

PoolAddr PoolNextFreeBlock(PoolAddr after)
{
    return FreeIndexBlockAbove(after);
}

size_t PoolFreeBlockSize(PoolAddr block)
{
    return size_t(FreeIndexSize(block)) * UnitBytes;
}

bool PoolReleaseTail()
{
    StatsStale = true;
    PoolAddr last = FreeIndexBlockBelow(RegionEnd);
    if (last == NullAddr)
        return false;
    uint32_t units = FreeIndexSize(last);
    if (last + units != RegionEnd || units / 2 <= 1)
        return false;
    // One paragraph stays so that the block's header survives the loan.
    uint32_t lent = (units / 2 - 1) * 2;
    if (!PoolDiscardPages(PoolPointer(PoolAddr(RegionEnd - lent)), size_t(lent) * UnitBytes))
        return false;
    LentUnits = lent;
    RegionEnd -= lent;
    return true;
}

bool PoolReclaimTail()
{
    StatsStale = true;
    // The lent pages were only discarded, never unmapped, so the whole tail
    // always comes back (zero-filled, which no free block minds).
    RegionEnd += LentUnits;
    LentUnits = 0;
    return true;
}

size_t PoolUsedBytes()
{
    return std::min<size_t>(MappedBytes, size_t(HighestUnit) * UnitBytes);
}

PoolAddr NodeAlloc(unsigned length)
{
    PoolAddr node = PoolAlloc(NodeBlockSize(length));
    if (node == NullAddr)
        OutOfMemoryReporter();
    return node;
}

void NodeFree(PoolAddr node)
{
    if (node != NullAddr)
        PoolFree(node, NodeLength(node) + NodeHeaderSize);
}
