#include "text/line_pool.h"

#include "platform/memory_map.h"
#include "text/line_node.h"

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

// The first 8 bytes of every free block.
struct FreeHeader {
    PoolAddr next;  // next free block by address; NullAddr at the end
    uint32_t units; // size in 8-byte units
};

FreeHeader* Header(PoolAddr block)
{
    return PoolAt<FreeHeader>(block);
}

size_t MappedBytes = 0;
PoolAddr RegionEnd = NullAddr; // first unit past the region (while lent: past what is kept)
uint32_t LentUnits = 0;        // units of the tail lent out by PoolReleaseTail
PoolAddr FreeHead = NullAddr;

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
    size_t largest = 0, units = 0, count = 0;
    for (PoolAddr b = FreeHead; b != NullAddr; b = Header(b)->next) {
        largest = std::max<size_t>(largest, Header(b)->units / 2);
        units += Header(b)->units;
        ++count;
    }
    LargestParagraphs = largest;
    TotalParagraphs = units / 2;
    BlockCount = count;
    StatsStale = false;
}

} // namespace

bool PoolCreate(uint32_t reserve, size_t capacity)
{
    PoolDestroy();
    size_t available = (capacity ? capacity : AvailableMemory()) / ParagraphBytes;
    available = std::min(available, MaxParagraphs);
    size_t paragraphs = available;
    if (available > reserve && available - reserve > ReserveFloor)
        paragraphs = available - reserve;
    if (paragraphs == 0)
        return false;
    // One unit more than the pool holds: the first one is the null address.
    MappedBytes = UnitBytes + paragraphs * ParagraphBytes;
    PoolBase = static_cast<uint8_t*>(MapMemory(MappedBytes));
    if (!PoolBase)
        return false;
    RegionEnd = PoolAddr(1 + paragraphs * 2);
    LentUnits = 0;
    FreeHead = 1;
    *Header(FreeHead) = {NullAddr, uint32_t(paragraphs * 2)};
    StatsStale = true;
    return true;
}

void PoolDestroy()
{
    UnmapMemory(PoolBase, MappedBytes);
    PoolBase = nullptr;
    MappedBytes = 0;
    RegionEnd = NullAddr;
    LentUnits = 0;
    FreeHead = NullAddr;
    StatsStale = true;
}

PoolAddr PoolAlloc(size_t size)
{
    StatsStale = true;
    if (size > size_t(UINT32_MAX) * UnitBytes)
        return NullAddr;
    uint32_t units = UnitsFor(size);
    PoolAddr* link = &FreeHead;
    while (*link != NullAddr && Header(*link)->units < units)
        link = &Header(*link)->next;
    PoolAddr block = *link;
    if (block == NullAddr)
        return NullAddr;
    FreeHeader found = *Header(block);
    if (found.units == units) {
        *link = found.next;
    } else {
        PoolAddr rest = block + units;
        *Header(rest) = {found.next, found.units - units};
        *link = rest;
    }
    return block;
}

void PoolFree(PoolAddr block, size_t size)
{
    StatsStale = true;
    if (block == NullAddr)
        return;
    uint32_t units = UnitsFor(size);
    PoolAddr before = NullAddr;
    PoolAddr after = FreeHead;
    while (after != NullAddr && after < block) {
        before = after;
        after = Header(after)->next;
    }
    *Header(block) = {after, units};
    if (after != NullAddr && block + units == after) {
        Header(block)->next = Header(after)->next;
        Header(block)->units += Header(after)->units;
    }
    if (before == NullAddr) {
        FreeHead = block;
    } else if (before + Header(before)->units == block) {
        Header(before)->next = Header(block)->next;
        Header(before)->units += Header(block)->units;
    } else {
        Header(before)->next = block;
    }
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
    return (RegionEnd + LentUnits - (PoolBase ? 1 : 0)) / 2;
}

PoolAddr PoolNextFreeBlock(PoolAddr after)
{
    PoolAddr block = FreeHead;
    while (block != NullAddr && block <= after)
        block = Header(block)->next;
    return block;
}

size_t PoolFreeBlockSize(PoolAddr block)
{
    return size_t(Header(block)->units) * UnitBytes;
}

bool PoolReleaseTail()
{
    StatsStale = true;
    PoolAddr last = FreeHead;
    while (last != NullAddr && Header(last)->next != NullAddr)
        last = Header(last)->next;
    if (last == NullAddr || last + Header(last)->units != RegionEnd || Header(last)->units / 2 <= 1)
        return false;
    // One paragraph stays so that the block's header survives the loan.
    uint32_t lent = (Header(last)->units / 2 - 1) * 2;
    if (!DiscardPages(PoolPointer(RegionEnd - lent), size_t(lent) * UnitBytes))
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
