// Editing when the pool is full: the failure is reported once and no text
// is lost.

#include "edit_fixture.h"
#include "text/line_pool.h"

namespace {

using Lines_t = std::vector<std::string>;
using OutOfMemoryTest = EditTest;

// Takes every free byte of the pool, so the next allocation fails.
std::vector<std::pair<PoolAddr, size_t>> ExhaustPool()
{
    std::vector<std::pair<PoolAddr, size_t>> taken;
    for (size_t size = PoolLargestFree() * 16; size >= 8; size = PoolLargestFree() * 16) {
        taken.emplace_back(PoolAlloc(size), size);
    }
    while (PoolAddr block = PoolAlloc(8)) {
        taken.emplace_back(block, 8);
    }
    return taken;
}

TEST_F(OutOfMemoryTest, AnEntryThatCannotBeInsertedStaysOnTheStack)
{
    Open({"a", "b", "c"});
    At(2, 1, 2);
    DeleteLine();
    auto taken = ExhaustPool();
    EXPECT_EQ(UnDeleteLine(), 0);
    EXPECT_EQ(OutOfMemoryReports, 1);
    EXPECT_EQ(Lines(), (Lines_t{"a", "c"}));
    for (auto [block, size] : taken) {
        PoolFree(block, size);
    }
    EXPECT_EQ(UnDeleteLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"a", "b", "c"}));
}

TEST_F(OutOfMemoryTest, ALineThatCannotBeStoredIsNotDeleted)
{
    Open({"a", "b"});
    auto taken = ExhaustPool();
    EXPECT_EQ(DeleteLine(), 0);
    EXPECT_EQ(OutOfMemoryReports, 1);
    for (auto [block, size] : taken) {
        PoolFree(block, size);
    }
    EXPECT_EQ(Lines(), (Lines_t{"a", "b"}));
}

TEST_F(OutOfMemoryTest, AJoinWhoseLineCannotBeStoredChangesNothing)
{
    Open({"ab", "cd"});
    Type("xxxxxxxx"); // the line needs a larger node at its commit
    auto taken = ExhaustPool();
    EXPECT_EQ(JoinLine(), 0);
    EXPECT_EQ(OutOfMemoryReports, 1);
    EXPECT_EQ(LineNo(), 1);
    for (auto [block, size] : taken) {
        PoolFree(block, size);
    }
    EXPECT_EQ(Lines(), (Lines_t{"xxxxxxxxab", "cd"}));
}

} // namespace
