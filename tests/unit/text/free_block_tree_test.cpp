// The address tree on its own, over a few units: a 64-unit group, a tree of
// two levels and one of four, with blocks at the edges of every group and
// node. Each block's size is in its header, as the pool writes it.

#include "text/free_block_tree.h"
#include "text/line_pool.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint64_t GroupUnits = 64;             // units under one bitmap word
constexpr uint64_t NodeUnits = 64 * GroupUnits; // units under one node of level 1

// A tree over memory of its own: PoolBase points at it while a test runs,
// so the headers the tree reads are the ones the test writes.
class FreeTree : public ::testing::Test {
  protected:
    std::vector<uint64_t> memory;
    std::map<uint64_t, uint32_t> blocks; // what the tree should hold: start, units
    uint8_t* savedBase = nullptr;

    void SetUp() override
    {
        PoolDestroy(); // the tree is the pool's own: no pool may be using it
        savedBase = PoolBase;
    }
    void TearDown() override
    {
        FreeTreeDestroy();
        PoolBase = savedBase;
    }

    void Create(size_t units)
    {
        memory.assign(units + GroupUnits, 0);
        PoolBase = reinterpret_cast<uint8_t*>(memory.data());
        blocks.clear();
        ASSERT_TRUE(FreeTreeCreate(units));
    }

    void Header(uint64_t unit, uint32_t units) { *PoolAt<uint32_t>(PoolAddr(unit)) = units; }

    void Add(uint64_t unit, uint32_t units)
    {
        Header(unit, units);
        FreeTreeAdd(PoolAddr(unit));
        blocks[unit] = units;
    }
    void Drop(uint64_t unit)
    {
        FreeTreeDrop(PoolAddr(unit));
        blocks.erase(unit);
    }
    void Resize(uint64_t unit, uint32_t units)
    {
        Header(unit, units);
        FreeTreeResized(PoolAddr(unit));
        blocks[unit] = units;
    }
    void Move(uint64_t from, uint64_t to)
    {
        const uint32_t units = blocks[from];
        Header(to, units);
        FreeTreeMove(PoolAddr(from), PoolAddr(to));
        blocks.erase(from);
        blocks[to] = units;
    }

    // The answers plain searches over `blocks` give.
    PoolAddr ExpectedFirstFit(uint32_t units) const
    {
        for (const auto& [start, size] : blocks)
            if (size >= units)
                return PoolAddr(start);
        return NullAddr;
    }
    PoolAddr ExpectedBelow(uint64_t unit) const
    {
        auto it = blocks.lower_bound(unit);
        return it == blocks.begin() ? NullAddr : PoolAddr(std::prev(it)->first);
    }
    PoolAddr ExpectedAbove(uint64_t unit) const
    {
        auto it = blocks.upper_bound(unit);
        return it == blocks.end() ? NullAddr : PoolAddr(it->first);
    }
    // Every query at the given units (in order) and at a range of sizes
    // agrees with the plain searches.
    void ExpectAgrees(const std::vector<uint64_t>& units, const std::string& step)
    {
        uint32_t largest = 0;
        for (const auto& entry : blocks)
            largest = std::max(largest, entry.second);
        EXPECT_EQ(FreeTreeLargest(), largest) << step;
        EXPECT_EQ(FreeTreeHighest(), blocks.empty() ? NullAddr : PoolAddr(blocks.rbegin()->first))
            << step;
        for (uint32_t size : {1u, 2u, 3u, 4u, 7u, 8u, 9u, 63u, 64u, 65u, 127u, 128u, 129u, 200u,
                              255u, 256u, 257u, 70000u})
            EXPECT_EQ(FreeTreeFirstFit(size), ExpectedFirstFit(size)) << step << ", " << size;
        uint32_t largestBelow = 0; // of the blocks below `unit`, kept as the units rise
        auto below = blocks.begin();
        for (uint64_t unit : units) {
            for (; below != blocks.end() && below->first < unit; ++below)
                largestBelow = std::max(largestBelow, below->second);
            EXPECT_EQ(FreeTreeHas(unit), blocks.count(unit) == 1) << step << " at " << unit;
            EXPECT_EQ(FreeTreeBelow(unit), ExpectedBelow(unit)) << step << " below " << unit;
            EXPECT_EQ(FreeTreeAbove(unit), ExpectedAbove(unit)) << step << " above " << unit;
            EXPECT_EQ(FreeTreeLargestBelow(unit), largestBelow)
                << step << " largest below " << unit;
        }
    }
};

// The units either side of the edges of the nodes of every level up to
// `units`, in order; of the many group edges, those at the ends and beside
// a node edge.
std::vector<uint64_t> EdgesUpTo(uint64_t units)
{
    std::vector<uint64_t> edges = {1, 2, units - 1, units, units + 1};
    for (uint64_t spacing : {GroupUnits, NodeUnits, 64 * NodeUnits}) {
        const uint64_t count = (units + spacing) / spacing;
        for (uint64_t k = 1; k <= count; ++k) {
            const uint64_t edge = k * spacing;
            const uint64_t inNode = edge % NodeUnits;
            if (spacing == GroupUnits && k > 4 && k + 4 <= count && inNode != GroupUnits &&
                inNode != NodeUnits - GroupUnits)
                continue;
            for (uint64_t unit : {edge - 1, edge, edge + 1})
                edges.push_back(unit);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

TEST_F(FreeTree, AnEmptyTreeAnswersNothing)
{
    Create(GroupUnits);
    EXPECT_EQ(FreeTreeLargest(), 0u);
    EXPECT_EQ(FreeTreeHighest(), NullAddr);
    EXPECT_EQ(FreeTreeFirstFit(1), NullAddr);
    EXPECT_EQ(FreeTreeBelow(GroupUnits), NullAddr);
    EXPECT_EQ(FreeTreeAbove(0), NullAddr);
    EXPECT_EQ(FreeTreeLargestBelow(GroupUnits), 0u);
    EXPECT_FALSE(FreeTreeHas(1));
}

TEST_F(FreeTree, NeighboursAcrossAGroupEdge)
{
    Create(2 * GroupUnits);
    Add(GroupUnits - 1, 5);
    Add(GroupUnits, 3);
    EXPECT_EQ(FreeTreeBelow(GroupUnits), GroupUnits - 1);
    EXPECT_EQ(FreeTreeAbove(GroupUnits - 1), GroupUnits);
    EXPECT_EQ(FreeTreeBelow(GroupUnits - 1), NullAddr);
    EXPECT_EQ(FreeTreeAbove(GroupUnits), NullAddr);
    EXPECT_EQ(FreeTreeLargestBelow(GroupUnits), 5u);
    EXPECT_EQ(FreeTreeLargestBelow(GroupUnits - 1), 0u);
    // A unit past the last group: everything lies below it.
    EXPECT_EQ(FreeTreeBelow(10 * GroupUnits), GroupUnits);
    EXPECT_EQ(FreeTreeLargestBelow(10 * GroupUnits), 5u);
}

TEST_F(FreeTree, NeighboursAcrossANodeEdgeSkipTheEmptyNodesBetween)
{
    Create(3 * NodeUnits + 5);
    Add(NodeUnits - 1, 2);
    Add(3 * NodeUnits + 2, 9);
    EXPECT_EQ(FreeTreeAbove(NodeUnits - 1), 3 * NodeUnits + 2);
    EXPECT_EQ(FreeTreeBelow(3 * NodeUnits + 2), NodeUnits - 1);
    EXPECT_EQ(FreeTreeBelow(NodeUnits - 1), NullAddr);
    EXPECT_EQ(FreeTreeLargestBelow(3 * NodeUnits + 2), 2u);
    EXPECT_EQ(FreeTreeLargestBelow(3 * NodeUnits + 3), 9u);
    EXPECT_EQ(FreeTreeHighest(), 3 * NodeUnits + 2);
}

TEST_F(FreeTree, FirstFitTakesTheLowestBlockLargeEnoughNotTheLargest)
{
    Create(2 * NodeUnits);
    Add(10, 3);              // too small for 4
    Add(5 * GroupUnits, 4);  // the first that fits 4: the class of 4 itself
    Add(NodeUnits + 7, 200); // in the class above 128
    Add(NodeUnits + GroupUnits, 129);
    EXPECT_EQ(FreeTreeFirstFit(3), 10u);
    EXPECT_EQ(FreeTreeFirstFit(4), 5 * GroupUnits);
    EXPECT_EQ(FreeTreeFirstFit(5), NodeUnits + 7);
    EXPECT_EQ(FreeTreeFirstFit(129), NodeUnits + 7);
    EXPECT_EQ(FreeTreeFirstFit(200), NodeUnits + 7);
    EXPECT_EQ(FreeTreeFirstFit(201), NullAddr);
    Drop(NodeUnits + 7);
    EXPECT_EQ(FreeTreeFirstFit(129), NodeUnits + GroupUnits);
    EXPECT_EQ(FreeTreeLargest(), 129u);
}

TEST_F(FreeTree, ShrinkingTheLargestBlockHandsTheMaximumToTheNextOne)
{
    Create(2 * NodeUnits);
    Add(3, 50);
    Add(GroupUnits + 3, 40);
    Add(NodeUnits + 3, 30);
    Resize(3, 10);
    EXPECT_EQ(FreeTreeLargest(), 40u);
    EXPECT_EQ(FreeTreeFirstFit(35), GroupUnits + 3);
    Resize(GroupUnits + 3, 5);
    EXPECT_EQ(FreeTreeLargest(), 30u);
    EXPECT_EQ(FreeTreeFirstFit(11), NodeUnits + 3);
    Resize(NodeUnits + 3, 300);
    EXPECT_EQ(FreeTreeLargest(), 300u);
    EXPECT_EQ(FreeTreeLargestBelow(NodeUnits + 3), 10u);
}

TEST_F(FreeTree, AMovedStartLeavesItsOldGroupAndNode)
{
    Create(2 * NodeUnits);
    Add(GroupUnits - 2, 70);
    Move(GroupUnits - 2, GroupUnits + 1); // into the next group
    EXPECT_FALSE(FreeTreeHas(GroupUnits - 2));
    EXPECT_TRUE(FreeTreeHas(GroupUnits + 1));
    EXPECT_EQ(FreeTreeLargestBelow(GroupUnits), 0u);
    Move(GroupUnits + 1, GroupUnits + 9); // within the group
    EXPECT_EQ(FreeTreeBelow(GroupUnits + 9), NullAddr);
    Move(GroupUnits + 9, NodeUnits + 1); // into the next node
    EXPECT_EQ(FreeTreeFirstFit(70), NodeUnits + 1);
    EXPECT_EQ(FreeTreeLargestBelow(NodeUnits), 0u);
    EXPECT_EQ(FreeTreeLargest(), 70u);
}

// Capacities at the edges of one, two, three and four levels; every change
// is followed by every query at every edge.
class FreeTreeWalk : public FreeTree, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(FreeTreeWalk, EveryAnswerIsThatOfAPlainSearch)
{
    const uint64_t units = GetParam();
    Create(units);
    std::mt19937 random{uint32_t(units)};
    // Blocks start at the edges inside the tree and at units anywhere; the
    // queries ask at the edges outside it too.
    std::vector<uint64_t> edges = EdgesUpTo(units);
    std::vector<uint64_t> starts;
    for (uint64_t unit : edges)
        if (unit >= 1 && unit < units)
            starts.push_back(unit);
    for (int n = 0; n < 48; ++n)
        starts.push_back(1 + random() % (units - 1));
    edges.insert(edges.end(), starts.begin(), starts.end());
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const uint32_t sizes[] = {1, 2, 3, 4, 7, 8, 63, 64, 65, 127, 128, 129, 255, 256, 1000};
    auto anySize = [&] { return sizes[random() % std::size(sizes)]; };
    for (int step = 0; step < 400; ++step) {
        const uint64_t unit = starts[random() % starts.size()];
        const bool present = blocks.count(unit) == 1;
        const int kind = int(random() % 4);
        std::string what;
        if (!present) {
            Add(unit, anySize());
            what = "add ";
        } else if (kind == 0) {
            Drop(unit);
            what = "drop ";
        } else if (kind == 1) {
            Resize(unit, anySize());
            what = "resize ";
        } else {
            auto free = std::find_if(starts.begin(), starts.end(), [&](uint64_t to) {
                return to > unit && blocks.count(to) == 0 && random() % 3 == 0;
            });
            if (free == starts.end())
                continue;
            Move(unit, *free);
            what = "move ";
        }
        ExpectAgrees(edges, what + std::to_string(unit) + " (step " + std::to_string(step) + ")");
        if (HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Capacities, FreeTreeWalk,
                         ::testing::Values(GroupUnits, GroupUnits + 1, NodeUnits, NodeUnits + 1,
                                           64 * NodeUnits, 64 * NodeUnits + 1),
                         [](const auto& info) { return std::to_string(info.param) + "Units"; });

} // namespace
