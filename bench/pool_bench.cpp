// Line pool speed with a million free blocks: first fit, release with
// coalescing, and allocation into a fragmented pool. Every figure is also
// given as per_op: the time of one allocation or one release.
#include "text/line_pool.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr size_t BenchPoolBytes = size_t(512) << 20;

void ReportPerOp(benchmark::State& state, int64_t ops)
{
    state.counters["per_op"] =
        benchmark::Counter(double(ops), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// `holes` free 16-byte blocks, none touching another, below the free tail.
void MakeHoles(size_t holes)
{
    PoolCreate(0, BenchPoolBytes);
    std::vector<PoolAddr> blocks(2 * holes);
    for (PoolAddr& b : blocks)
        b = PoolAlloc(16);
    for (size_t i = 0; i < blocks.size(); i += 2)
        PoolFree(blocks[i], 16);
}

// Alternating allocation and release of a block that no hole fits: first fit
// has to pass every free block to reach the tail.
void PastAllHoles(benchmark::State& state)
{
    MakeHoles(size_t(state.range(0)));
    for (auto _ : state) {
        PoolAddr b = PoolAlloc(24);
        benchmark::DoNotOptimize(b);
        PoolFree(b, 24);
    }
    benchmark::DoNotOptimize(PoolFreeBlockCount());
    ReportPerOp(state, 2 * int64_t(state.iterations()));
    PoolDestroy();
}
BENCHMARK(PastAllHoles)->Arg(1000)->Arg(1000000)->Iterations(1000000);

// The same with a block that fills the first hole exactly and goes back into it.
void IntoTheFirstHole(benchmark::State& state)
{
    MakeHoles(size_t(state.range(0)));
    for (auto _ : state) {
        PoolAddr b = PoolAlloc(16);
        benchmark::DoNotOptimize(b);
        PoolFree(b, 16);
    }
    ReportPerOp(state, 2 * int64_t(state.iterations()));
    PoolDestroy();
}
BENCHMARK(IntoTheFirstHole)->Arg(1000)->Arg(1000000)->Iterations(1000000);

// Line-sized blocks, as a loaded file leaves them.
std::vector<std::pair<PoolAddr, size_t>> FillWithLines(size_t count, std::mt19937& random)
{
    std::vector<std::pair<PoolAddr, size_t>> lines(count);
    for (auto& [b, bytes] : lines) {
        bytes = 16 + random() % 72;
        b = PoolAlloc(bytes);
    }
    return lines;
}

// A million line-sized blocks released in random order, each coalescing with
// whatever neighbours are already free.
void FreeInRandomOrder(benchmark::State& state)
{
    size_t count = size_t(state.range(0));
    std::mt19937 random(1);
    for (auto _ : state) {
        state.PauseTiming();
        PoolCreate(0, BenchPoolBytes);
        auto lines = FillWithLines(count, random);
        std::shuffle(lines.begin(), lines.end(), random);
        state.ResumeTiming();
        for (auto [b, bytes] : lines)
            PoolFree(b, bytes);
        state.PauseTiming();
        if (PoolFreeBlockCount() != 1)
            state.SkipWithError("the pool did not coalesce back to one block");
        PoolDestroy();
        state.ResumeTiming();
    }
    ReportPerOp(state, int64_t(count) * int64_t(state.iterations()));
}
BENCHMARK(FreeInRandomOrder)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Two million lines with a random half released (about 500,000 free blocks of
// mixed sizes once neighbours join), then a million allocations of mixed sizes filling the holes.
void AllocIntoFragmentedPool(benchmark::State& state)
{
    size_t count = size_t(state.range(0));
    std::mt19937 random(2);
    size_t freeBlocks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PoolCreate(0, BenchPoolBytes);
        auto lines = FillWithLines(2 * count, random);
        for (auto [b, bytes] : lines) {
            if (random() % 2)
                PoolFree(b, bytes);
        }
        freeBlocks = PoolFreeBlockCount();
        std::vector<size_t> sizes(count);
        for (size_t& bytes : sizes)
            bytes = 16 + random() % 72;
        state.ResumeTiming();
        for (size_t bytes : sizes)
            benchmark::DoNotOptimize(PoolAlloc(bytes));
        state.PauseTiming();
        PoolDestroy();
        state.ResumeTiming();
    }
    state.counters["free_blocks"] = double(freeBlocks);
    ReportPerOp(state, int64_t(count) * int64_t(state.iterations()));
}
BENCHMARK(AllocIntoFragmentedPool)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The status line asks for the free total after every command.
void StatisticsAfterEachChange(benchmark::State& state)
{
    MakeHoles(1000000);
    for (auto _ : state) {
        PoolAddr b = PoolAlloc(16);
        benchmark::DoNotOptimize(PoolTotalFree() + PoolLargestFree());
        PoolFree(b, 16);
    }
    ReportPerOp(state, 2 * int64_t(state.iterations()));
    PoolDestroy();
}
BENCHMARK(StatisticsAfterEachChange)->Iterations(1000000);

} // namespace
