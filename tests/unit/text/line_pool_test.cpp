/*
 * Drives the line pool through its public calls and checks the addresses it hands out, the free
 * list it leaves and the figures it reports. Addresses count 8-byte units from 1, sizes are given
 * in bytes, and PoolSize and the free totals count 16-byte paragraphs. There is one pool per
 * process, so a test creates it before use, and PoolCreate on a live pool starts afresh. Small
 * cases state exact addresses, random runs check the list's invariants or compare with a simple
 * model, and the last tests look at memory mapping and at out-of-memory reports.
 */
#include "text/line_node.h"
#include "text/line_pool.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Needed wherever a PoolSize figure meets a byte count; one paragraph is two address units.
constexpr size_t Paragraph = 16;

// Mixes two scales: addr counts 8-byte units and bytes counts bytes, so {3, 16} covers units 3 and
// 4 and the next block could start at 5.
struct FreeBlock {
    PoolAddr addr;
    size_t bytes;
    bool operator==(const FreeBlock&) const = default;
};

// Walks the pool's own list: NullAddr as argument asks for the first block, and NullAddr as result
// ends the walk. An exhausted pool gives an empty vector.
std::vector<FreeBlock> FreeBlocks()
{
    std::vector<FreeBlock> blocks;
    for (PoolAddr b = PoolNextFreeBlock(NullAddr); b != NullAddr; b = PoolNextFreeBlock(b))
        blocks.push_back({b, PoolFreeBlockSize(b)});
    return blocks;
}

// Free blocks lie inside the region, in address order, never touching.
void ExpectSoundFreeList()
{
    std::vector<FreeBlock> blocks = FreeBlocks();
    // One past the last unit. A 256-byte pool has 16 paragraphs, so 32 units numbered 1 to 32, and
    // the end is 33.
    PoolAddr end = PoolAddr(1 + PoolSize() * 2);
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_GT(blocks[i].bytes, 0u);
        ASSERT_EQ(blocks[i].bytes % 8, 0u);
        PoolAddr blockEnd = blocks[i].addr + PoolAddr(blocks[i].bytes / 8);
        ASSERT_LE(blockEnd, end);
        if (i + 1 < blocks.size()) {
            // Strictly less: equality would mean two neighbours that should have been joined when
            // the later one was freed.
            ASSERT_LT(blockEnd, blocks[i + 1].addr) << "free blocks " << i << " and " << i + 1;
        }
    }
    // The pool's count must agree with the number of blocks found by walking.
    ASSERT_EQ(PoolFreeBlockCount(), blocks.size());
}

// Gives a test a fresh pool small enough to work out addresses by hand: units 1 to 32. Tests that
// need another size call PoolCreate again or do without the fixture.
class LinePool : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(PoolCreate(0, 256)); } // 16 paragraphs
    void TearDown() override
    {
        OutOfMemoryReporter = saved;
        PoolDestroy();
    }
    // Initialised when the fixture is constructed, before a test body can install its own
    // reporter, so TearDown puts back the right one.
    void (*saved)() = OutOfMemoryReporter;
};

TEST_F(LinePool, StartsAsOneFreeBlockOverTheRegion)
{
    EXPECT_EQ(PoolSize(), 16u);
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, 256}}));
    EXPECT_EQ(PoolLargestFree(), 16u);
    EXPECT_EQ(PoolTotalFree(), 16u);
}

TEST_F(LinePool, RequestsRoundUpToEightBytes)
{
    // Each pair is a request and the units it must take. Even 0 bytes take one unit, so that two
    // allocations never share an address; 9 bytes take two, which puts the next block at 3.
    const std::pair<size_t, PoolAddr> cases[] = {{0, 1}, {1, 1},  {7, 1}, {8, 1},
                                                 {9, 2}, {16, 2}, {17, 3}};
    for (auto [bytes, units] : cases) {
        // A new pool per case, so that the first block is at 1 again.
        ASSERT_TRUE(PoolCreate(0, 256));
        PoolAddr first = PoolAlloc(bytes);
        EXPECT_EQ(first, 1u);
        EXPECT_EQ(PoolAlloc(8), first + units) << bytes << " bytes";
    }
}

TEST_F(LinePool, LineNodesCostHeaderPlusTextRounded)
{
    // The figures fit a 10-byte header: 6 characters make 16 bytes exactly, 7 make 17 and round up
    // to 24, and 512 make 522 and round up to 528. The last case shows that the fragment flag in a
    // length does not count as text.
    const std::pair<unsigned, size_t> cases[] = {
        {0, 16}, {1, 16}, {6, 16}, {7, 24}, {14, 24}, {15, 32}, {512, 528}, {FragmentFlag | 6, 16}};
    for (auto [length, bytes] : cases) {
        EXPECT_EQ(NodeBlockSize(length), bytes) << length;
        ASSERT_TRUE(PoolCreate(0, 1024));
        PoolAddr node = NodeAlloc(length);
        ASSERT_NE(node, NullAddr);
        EXPECT_EQ(FreeBlocks().front().addr, node + bytes / 8) << length;
        // NodeFree is given no size, so the length has to be in the node before the node is freed.
        // The single full block checked below shows that the size given back equals the size
        // taken.
        Node(node)->length = uint16_t(length);
        NodeFree(node);
        EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, 1024}})) << length;
    }
}

TEST_F(LinePool, ExactFitRemovesTheBlock)
{
    // a, b and c start at 1, 3 and 5, and the tail at 7 with 208 bytes. Because a and c stay in
    // use, freeing b makes a separate hole that joins nothing.
    PoolAddr a = PoolAlloc(16), b = PoolAlloc(16), c = PoolAlloc(16);
    PoolFree(b, 16);
    ASSERT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{b, 16}, {c + 2, 256 - 48}}));
    EXPECT_EQ(PoolAlloc(16), b);
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{c + 2, 256 - 48}}));
    // b is in use again, so the block at a has no free neighbour and the list holds it and the
    // tail.
    PoolFree(a, 16);
    EXPECT_EQ(PoolFreeBlockCount(), 2u);
}

TEST_F(LinePool, SplitKeepsThePlaceWithItsStartMovedUp)
{
    // b covers units 2 to 6 between two used blocks. Taking 16 bytes from it leaves 24 at b + 2,
    // and taking 8 more leaves 16 at b + 3: allocation comes from the low end, and the remainder
    // stays ahead of the tail in the list.
    PoolAddr a = PoolAlloc(8), b = PoolAlloc(40), c = PoolAlloc(8);
    PoolFree(b, 40);
    EXPECT_EQ(PoolAlloc(16), b);
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{b + 2, 24}, {c + 1, 256 - 56}}));
    EXPECT_EQ(PoolAlloc(8), b + 2);
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{b + 3, 16}, {c + 1, 256 - 56}}));
    EXPECT_EQ(a, 1u);
}

TEST_F(LinePool, FirstFitTakesTheLowestBlockThatIsLargeEnough)
{
    // The blocks start at 1, 4, 7, 10, 13 and 16, and the tail at 19.
    PoolAddr blocks[6];
    for (PoolAddr& b : blocks)
        b = PoolAlloc(24);
    // Part of a block can be given back, because the caller states the size being freed.
    PoolFree(blocks[0], 8);  // a hole of 8 bytes at the start
    PoolFree(blocks[2], 24); // 24
    PoolFree(blocks[4], 24); // 24
    // The 8-byte hole at 1 is lower but too small. This request and the next each leave 8 bytes
    // behind, which is why the third one for 16 has to go to the tail.
    EXPECT_EQ(PoolAlloc(16), blocks[2]);
    EXPECT_EQ(PoolAlloc(16), blocks[4]);
    EXPECT_EQ(PoolAlloc(16), blocks[5] + 3); // only the tail is left for 16
    EXPECT_EQ(PoolAlloc(8), blocks[0]);
    // The 8 bytes left over when 16 were cut from the 24 at blocks[2].
    EXPECT_EQ(PoolAlloc(8), blocks[2] + 2);
}

TEST_F(LinePool, NoBlockLargeEnoughGivesNullAndChangesNothing)
{
    // 200 bytes are 25 units, which leaves one block of 56 bytes at a + 25. A request for 64 fails
    // without disturbing it, and one for 56 then uses it up exactly.
    PoolAddr a = PoolAlloc(200);
    ASSERT_NE(a, NullAddr);
    std::vector<FreeBlock> before = FreeBlocks();
    EXPECT_EQ(PoolAlloc(64), NullAddr);
    EXPECT_EQ(FreeBlocks(), before);
    EXPECT_EQ(PoolAlloc(56), a + 25);
    EXPECT_EQ(PoolAlloc(8), NullAddr);
    EXPECT_EQ(PoolFreeBlockCount(), 0u);
    EXPECT_EQ(PoolLargestFree(), 0u);
}

// Fills the pool, then frees in a shuffled order, so that a block meets free neighbours on the
// left, on the right, on both sides or on neither. The list is checked after each free, which ties
// a broken join to the free that caused it.
TEST(LinePoolCoalescing, FreeingInAnyOrderEndsWithOneBlock)
{
    constexpr size_t capacity = 8192;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        ASSERT_TRUE(PoolCreate(0, capacity));
        std::mt19937 random(seed);
        std::vector<std::pair<PoolAddr, size_t>> used;
        for (;;) {
            // 1 to 40 bytes. The fill ends at the first refusal, so a few bytes may stay free at
            // the end of the region; they join in at the end too.
            size_t bytes = 1 + random() % 40;
            PoolAddr b = PoolAlloc(bytes);
            if (b == NullAddr)
                break;
            used.push_back({b, bytes});
        }
        ASSERT_GT(used.size(), 100u);
        std::shuffle(used.begin(), used.end(), random);
        for (auto [b, bytes] : used) {
            // The size is passed as it was requested, unrounded; the pool must round it as it did
            // when allocating or the units would not add up.
            PoolFree(b, bytes);
            ExpectSoundFreeList();
        }
        EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, capacity}})) << "seed " << seed;
    }
    PoolDestroy();
}

// Mixes allocation and freeing so that holes are reused while others open. About two steps in
// three allocate, so the pool runs full and refusals are an ordinary part of the run.
TEST(LinePoolCoalescing, ChurnKeepsTheListSound)
{
    ASSERT_TRUE(PoolCreate(0, 4096));
    std::mt19937 random(7);
    std::vector<std::pair<PoolAddr, size_t>> used;
    for (int step = 0; step < 5000; ++step) {
        if (used.empty() || random() % 3) {
            size_t bytes = 1 + random() % 100;
            PoolAddr b = PoolAlloc(bytes);
            if (b != NullAddr) {
                std::memset(PoolPointer(b), 0xAB, bytes); // clobbers nothing of the pool's
                used.push_back({b, bytes});
            }
        } else {
            size_t i = random() % used.size();
            PoolFree(used[i].first, used[i].second);
            // Fills the gap with the last entry, which removes a random element without shifting
            // the rest; the order of the vector has no meaning here.
            used[i] = used.back();
            used.pop_back();
        }
        ExpectSoundFreeList();
    }
    for (auto [b, bytes] : used)
        PoolFree(b, bytes);
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, 4096}}));
    PoolDestroy();
}

// A plain address-ordered list doing first fit and coalescing the obvious way.
struct ReferencePool {
    // No two entries touch and none has size zero. Free and Alloc keep this up, so the map can be
    // compared with the pool's list entry by entry.
    std::map<PoolAddr, size_t> free; // address -> units

    PoolAddr Alloc(size_t units)
    {
        for (auto it = free.begin(); it != free.end(); ++it) {
            if (it->second < units)
                continue;
            // Copies the pair, because erasing the entry destroys what the iterator points to.
            auto [addr, size] = *it;
            free.erase(it);
            // The remainder starts higher but still below the next entry, so its place in the
            // order is unchanged. An exact fit leaves no entry.
            if (size > units)
                free[addr + PoolAddr(units)] = size - units;
            return addr;
        }
        return NullAddr;
    }
    void Free(PoolAddr addr, size_t units)
    {
        // Joins the right neighbour first, then the left. With free {1: 2 units, 6: 1 unit},
        // freeing 3 units at 3 absorbs the entry at 6 to make 4 units, then extends the entry at 1
        // to 6 units.
        auto next = free.find(addr + PoolAddr(units));
        if (next != free.end()) {
            units += next->second;
            free.erase(next);
        }
        auto it = free.lower_bound(addr);
        // The entry before lower_bound is the nearest one below addr. The test against begin comes
        // first because there is nothing before the first entry to look at.
        if (it != free.begin() && std::prev(it)->first + std::prev(it)->second == addr)
            std::prev(it)->second += units;
        else
            free[addr] = units;
    }
    std::vector<FreeBlock> Blocks() const
    {
        std::vector<FreeBlock> blocks;
        for (auto [addr, units] : free)
            blocks.push_back({addr, units * 8});
        return blocks;
    }
};

// Request mixes for the model: sizes up to `smallBytes`, one request in
// `largeOneIn` up to `largeBytes` instead, and each request repeated up to
// `run` times in a row, as a file being read asks for block after block of
// one size (the pool then carves one free block while others lie below it);
// frees come in runs of the same length, at random places.
struct RequestMix {
    const char* name;
    unsigned seed;
    size_t smallBytes;
    size_t largeBytes;
    // A value of 4 makes about one request in four large.
    unsigned largeOneIn;
    // The upper bound of a random length from 1, so 1 means no repetition.
    unsigned run;
};

constexpr RequestMix Mixes[] = {
    {"tiny lines and huge blocks", 11, 64, 200000, 4, 1},
    {"every line size class", 12, 1200, 8192, 50, 1},
    {"runs of one size", 13, 600, 20000, 20, 40},
};

// Applies the same requests to the pool and to the model. First fit leaves no choice of address,
// so the two must agree on each result, including NullAddr when neither has room.
TEST(LinePoolModel, MatchesAPlainFirstFitListAcrossTheWholeIndex)
{
    // 8 MiB: a million units, so the index has four levels and blocks lie far apart.
    constexpr size_t capacity = 8 << 20;
    for (const RequestMix& mix : Mixes) {
        SCOPED_TRACE(mix.name);
        ASSERT_TRUE(PoolCreate(0, capacity));
        ReferencePool reference;
        reference.free[1] = capacity / 8;
        std::mt19937 random(mix.seed);
        std::vector<std::pair<PoolAddr, size_t>> used;
        for (int step = 1; step <= 20000; ++step) {
            if (used.empty() || random() % 2) {
                const size_t limit = random() % mix.largeOneIn ? mix.smallBytes : mix.largeBytes;
                const size_t bytes = 1 + random() % limit;
                for (unsigned n = 1 + random() % mix.run; n > 0; --n) {
                    PoolAddr b = PoolAlloc(bytes);
                    ASSERT_EQ(b, reference.Alloc((bytes + 7) / 8)) << "step " << step;
                    if (b != NullAddr)
                        used.push_back({b, bytes});
                }
            } else {
                for (unsigned n = 1 + random() % mix.run; n > 0 && !used.empty(); --n) {
                    size_t i = random() % used.size();
                    PoolFree(used[i].first, used[i].second);
                    // The model counts units, so the byte size is rounded up as the pool does it:
                    // 9 bytes give (9 + 7) / 8 = 2.
                    reference.Free(used[i].first, (used[i].second + 7) / 8);
                    used[i] = used.back();
                    used.pop_back();
                }
            }
            // Walking the lists is slow next to a single request, so they are compared now and
            // then, while addresses are compared at each allocation.
            if (step % 500 == 0) {
                ASSERT_EQ(FreeBlocks(), reference.Blocks()) << "step " << step;
                size_t largest = 0, total = 0;
                for (auto [addr, units] : reference.free) {
                    // Half a paragraph is dropped per block for the largest, but only once for the
                    // total. Two blocks of 3 units give a largest of 1 and a total of 3.
                    largest = std::max(largest, units / 2);
                    total += units;
                }
                ASSERT_EQ(PoolLargestFree(), largest);
                ASSERT_EQ(PoolTotalFree(), total / 2);
                ASSERT_EQ(PoolFreeBlockCount(), reference.free.size());
            }
        }
        for (auto [b, bytes] : used)
            PoolFree(b, bytes);
        EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, capacity}}));
        PoolDestroy();
    }
}

// A hole being carved is split without asking the index, for as long as
// nothing below it could take the request: a block freed below it, or grown
// there by joining a neighbour, must still win.
TEST(LinePoolCarving, BlocksFreedBelowTheCarvedOneAreFoundFirst)
{
    // The small blocks start at 1, 9, 17 and 25 and the hole at 33. The first two requests for 16
    // bytes make the hole the block being carved, before anything lower becomes free.
    ASSERT_TRUE(PoolCreate(0, 64 * 1024));
    PoolAddr small[4];
    for (PoolAddr& b : small)
        b = PoolAlloc(64);
    PoolAddr hole = PoolAlloc(4096);
    PoolAlloc(64); // keeps the hole apart from the tail
    PoolFree(hole, 4096);
    EXPECT_EQ(PoolAlloc(16), hole);
    EXPECT_EQ(PoolAlloc(16), hole + 2);

    PoolFree(small[1], 64);
    // 72 bytes are 9 units, so the rest of the hole now starts at hole + 13.
    EXPECT_EQ(PoolAlloc(72), hole + 4) << "64 bytes below are too few for 72";
    EXPECT_EQ(PoolAlloc(16), small[1]) << "a freed block below";
    // Makes small[1] a whole 64-byte hole again, so that freeing its neighbour gives exactly 128.
    PoolFree(small[1], 16);
    PoolFree(small[2], 64); // joins the block below: 128 bytes
    EXPECT_EQ(PoolAlloc(128), small[1]) << "a block below grown by joining";
    EXPECT_EQ(PoolAlloc(16), hole + 13);
    PoolDestroy();
}

// The three free blocks hold 112 bytes, which is 7 paragraphs, though rounding each one down first
// would give 6. The total is therefore rounded after adding up.
TEST_F(LinePool, StatisticsCountWholeParagraphs)
{
    PoolAddr b[8];
    for (PoolAddr& x : b)
        x = PoolAlloc(24);
    // Free blocks of 24, 24 and 64 bytes: 1 + 1 + 4 paragraphs by size, 7 in total.
    PoolFree(b[0], 24);
    PoolFree(b[2], 24);
    EXPECT_EQ(PoolFreeBlockCount(), 3u);
    EXPECT_EQ(PoolLargestFree(), 4u);
    EXPECT_EQ(PoolTotalFree(), 7u);
    // Only the 64-byte tail is large enough, and it fits exactly, so one free block disappears.
    ASSERT_NE(PoolAlloc(64), NullAddr);
    EXPECT_EQ(PoolFreeBlockCount(), 2u);
    EXPECT_EQ(PoolLargestFree(), 1u); // 24 bytes: the remainder does not count
    EXPECT_EQ(PoolTotalFree(), 3u);
    PoolFree(b[1], 24); // joins both neighbours: 72 bytes
    EXPECT_EQ(PoolFreeBlockCount(), 1u);
    EXPECT_EQ(PoolLargestFree(), 4u);
    EXPECT_EQ(PoolTotalFree(), 4u);
}

// 64 KB are 4096 paragraphs. With 10000 available, a reserve of 5903 leaves 4097 and is honoured,
// while 5904 leaves 4096 and is ignored. A reserve larger than what is available is ignored too,
// and the pool takes everything.
TEST(LinePoolCreate, ReserveIsHonouredOnlyAboveSixtyFourKilobytes)
{
    struct Case {
        size_t available; // paragraphs
        uint32_t reserve;
        size_t pool;
    };
    const Case cases[] = {
        {10000, 0, 10000},     {10000, 5000, 5000},   {10000, 5903, 4097},
        {10000, 5904, 10000}, // would leave exactly 64 KB
        {10000, 10000, 10000}, {10000, 20000, 10000}, {4096, 1, 4096},
    };
    for (const Case& c : cases) {
        // The reserve is in paragraphs and the available size in bytes.
        ASSERT_TRUE(PoolCreate(c.reserve, c.available * Paragraph));
        EXPECT_EQ(PoolSize(), c.pool) << c.available << " reserve " << c.reserve;
        EXPECT_EQ(PoolTotalFree(), c.pool);
    }
    PoolDestroy();
}

// The first number in statm is the size of the process's address space in pages, which is what
// RLIMIT_AS limits.
size_t MappedBytesNow()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    EXPECT_EQ(std::fscanf(statm, "%lu", &pages), 1);
    std::fclose(statm);
    return pages * size_t(sysconf(_SC_PAGESIZE));
}

// As under `ulimit -v`: 64 MiB more address space may be had, 1 GiB is asked
// for. Exits 0 when the pool took between 32 and 64 MiB.
void CreateUnderAnAddressSpaceLimit()
{
    // Counted from what is mapped already, because the limit covers the whole process and not just
    // new mappings.
    rlim_t cap = MappedBytesNow() + (64 << 20);
    struct rlimit limit = {cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    bool made = PoolCreate(0, size_t(1) << 30);
    size_t size = PoolSize();
    // PoolSize is in paragraphs, so the bounds are divided to match: 2097152 and 4194304. _Exit
    // ends the process at once, without running exit handlers under the tight limit.
    std::_Exit(made && size > (32 << 20) / Paragraph && size < (64 << 20) / Paragraph ? 0 : 1);
}

TEST(LinePoolCreate, TakesWhatTheSystemGrantsWhenLessThanAvailable)
{
    // The statement runs in a child process, so the lowered limit does not reach the other tests.
    EXPECT_EXIT(CreateUnderAnAddressSpaceLimit(), testing::ExitedWithCode(0), "");
}

TEST(LinePoolCreate, AllAvailableMemoryIsMappedWithoutBeingTouched)
{
    ASSERT_TRUE(PoolCreate(0));
    EXPECT_GT(PoolSize(), 4096u);
    // 2^31 paragraphs of 16 bytes are 2^35 bytes, the same as 2^32 units of 8 bytes.
    EXPECT_LE(PoolSize(), (size_t(1) << 31)); // 32-bit offsets in 8-byte units reach it all
    PoolAddr b = PoolAlloc(100);
    ASSERT_EQ(b, 1u);
    std::memset(PoolPointer(b), 1, 100);
    PoolFree(b, 100);
    EXPECT_EQ(PoolFreeBlockCount(), 1u);
    PoolDestroy();
}

TEST_F(LinePool, TailReleaseNeedsAFreeTailOfTwoParagraphs)
{
    PoolAddr all = PoolAlloc(256);
    EXPECT_FALSE(PoolReleaseTail()); // no free block at all
    PoolFree(all, 256);
    PoolAddr head = PoolAlloc(232);
    EXPECT_FALSE(PoolReleaseTail()); // the free tail is 24 bytes: one paragraph
    // Taken from the front of the 24-byte tail, which leaves 16 bytes free at the end of the
    // region.
    PoolAddr last = PoolAlloc(8);
    // These 232 bytes cannot join the tail while `last` lies between them, and a large free block
    // elsewhere does not make the tail releasable.
    PoolFree(head, 232);
    EXPECT_FALSE(PoolReleaseTail()); // a line lives at the very end
    PoolFree(last, 8);
    EXPECT_TRUE(PoolReleaseTail());
    // Release and reclaim come as a pair, and together they leave the free list as it was.
    EXPECT_TRUE(PoolReclaimTail());
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, 256}}));
}

// Whether any page of [start, start + bytes) is in memory; start is page-aligned.
bool Resident(const void* start, size_t bytes)
{
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    // mincore fills in one byte per page, with a part page counting as a whole one, and the lowest
    // bit says whether the page is in memory.
    std::vector<unsigned char> pages((bytes + page - 1) / page);
    EXPECT_EQ(mincore(const_cast<void*>(start), bytes, pages.data()), 0);
    return std::any_of(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; });
}

// Checks both halves of lending the tail: the pages really leave memory, and after reclaiming they
// can be written again. The 64 bytes at `line` stay in use throughout, so the free tail does not
// start at the region's first byte.
TEST(LinePoolTail, LentPagesGoBackToTheSystemAndReturnUsable)
{
    constexpr size_t capacity = 1 << 20;
    ASSERT_TRUE(PoolCreate(0, capacity));
    PoolAddr line = PoolAlloc(64);
    PoolAddr rest = PoolAlloc(capacity - 64);
    // Writing to the pages brings them into memory; without it there would be nothing to see
    // leaving.
    std::memset(PoolPointer(rest), 0x55, capacity - 64);
    PoolFree(rest, capacity - 64);
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Starts 64 KB into the free block, rounded down to a page boundary as mincore requires. The
    // 512 KB looked at from there end well inside the 1 MiB region.
    uint8_t* tail = reinterpret_cast<uint8_t*>(
        (reinterpret_cast<uintptr_t>(PoolPointer(rest)) + 64 * 1024) & ~(page - 1));
    // Without this, finding the pages absent later would prove nothing.
    ASSERT_TRUE(Resident(tail, 512 * 1024));

    ASSERT_TRUE(PoolReleaseTail());
    EXPECT_FALSE(Resident(tail, 512 * 1024));
    // Lending pages does not touch the bookkeeping: the block is still listed at its full size.
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{rest, capacity - 64}}));

    ASSERT_TRUE(PoolReclaimTail());
    EXPECT_EQ(PoolSize(), capacity / Paragraph);
    EXPECT_EQ(PoolAlloc(capacity - 64), rest);
    // Writes across the whole block, which would fault if any part had not come back.
    std::memset(PoolPointer(rest), 0x66, capacity - 64);
    EXPECT_EQ(PoolAlloc(8), NullAddr);
    PoolFree(rest, capacity - 64);
    PoolFree(line, 64);
    EXPECT_EQ(FreeBlocks(), (std::vector<FreeBlock>{{1, capacity}}));
    PoolDestroy();
}

// At namespace scope because a reporter is a plain function pointer, and a lambda that captured a
// local could not become one.
int Reports = 0;

// After 240 bytes are taken, 16 remain. PoolAlloc fails silently, a node for 7 characters needs 24
// bytes and reports once, and a node for 6 fits the last 16 without a report.
TEST_F(LinePool, OnlyNodeAllocReportsOutOfMemory)
{
    Reports = 0;
    OutOfMemoryReporter = [] { ++Reports; };
    ASSERT_NE(PoolAlloc(240), NullAddr);
    EXPECT_EQ(PoolAlloc(24), NullAddr);
    EXPECT_EQ(Reports, 0);
    EXPECT_EQ(NodeAlloc(7), NullAddr);
    EXPECT_EQ(Reports, 1);
    EXPECT_NE(NodeAlloc(6), NullAddr);
    EXPECT_EQ(Reports, 1);
    // Freeing the null address is allowed and adds no block to the list.
    NodeFree(NullAddr);
    EXPECT_EQ(PoolFreeBlockCount(), 0u);
}

} // namespace
