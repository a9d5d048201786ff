// Line-list speed with a million lines: building a buffer, committing a
// changed line on every line (each change moves the line to another size
// class, so every commit takes a new node and frees the old one), deleting
// every line in random order, moving the cursor line, and jumps to the ends.
// per_op is the time of one line operation; each runs at 1,000 and at
// 1,000,000 lines to show that nothing grows with the number of lines.
#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr size_t BenchPoolBytes = size_t(1) << 30;
constexpr uint8_t LineText[] = "a line of text of ordinary length, with some words";
constexpr TextChar Typed[] = {'a', ' ', 'l', 'i', 'n', 'e', ' ', 'o'}; // its first 8, typed
constexpr uint16_t LineLength = 40;

void ReportPerOp(benchmark::State& state, int64_t ops)
{
    state.counters["per_op"] =
        benchmark::Counter(double(ops), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void StartFile()
{
    InitSettings();
    InitTextStorage(BenchPoolBytes);
    MakeBuffer(FileKind, "/bench/file.txt");
    CurrentBuffer.Loaded = 1;
}

// The first line goes in after the end, each further one after the last.
void BuildLines(int32_t count)
{
    EnsureLine();
    for (int32_t i = 1; i < count; ++i) {
        InsertLineAfter(LineLength, LineText);
        LineNext();
    }
    LineGoto(1);
    LoadLine();
}

void LineListBuild(benchmark::State& state)
{
    const int32_t lines = int32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StartFile();
        state.ResumeTiming();
        BuildLines(lines);
        benchmark::DoNotOptimize(CurrentBuffer.lineCount);
    }
    ReportPerOp(state, int64_t(state.iterations()) * lines);
    PoolDestroy();
}
BENCHMARK(LineListBuild)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every line grows by 8 characters (40 -> 48: 56 -> 64 bytes), is committed
// by the move to the next line, and the cursor goes on.
void LineListCommitChanged(benchmark::State& state)
{
    const int32_t lines = int32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StartFile();
        BuildLines(lines);
        state.ResumeTiming();
        do {
            CurrentBuffer.cursorCol = CurrentLine.length + 1;
            PutChars(Typed, 8);
        } while (MoveDown());
        CommitLine();
        benchmark::DoNotOptimize(CurrentBuffer.currentNode);
    }
    ReportPerOp(state, int64_t(state.iterations()) * lines);
    PoolDestroy();
}
BENCHMARK(LineListCommitChanged)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every node unlinked and freed, in random order, until the list is empty.
void LineListFreeRandomOrder(benchmark::State& state)
{
    const int32_t lines = int32_t(state.range(0));
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        StartFile();
        BuildLines(lines);
        std::vector<PoolAddr> nodes;
        nodes.reserve(size_t(lines));
        for (PoolAddr n = Node(CurrentBuffer.endMarker)->next; n != CurrentBuffer.endMarker;
             n = Node(n)->next)
            nodes.push_back(n);
        std::shuffle(nodes.begin(), nodes.end(), random);
        state.ResumeTiming();
        for (PoolAddr node : nodes)
            NodeUnlink(node);
        PoolAddr first = Node(CurrentBuffer.endMarker)->next;
        benchmark::DoNotOptimize(first);
    }
    ReportPerOp(state, int64_t(state.iterations()) * lines);
    PoolDestroy();
}
BENCHMARK(LineListFreeRandomOrder)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Deleting the cursor line, one after the other from the top.
void LineListDeleteFromTop(benchmark::State& state)
{
    const int32_t lines = int32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StartFile();
        BuildLines(lines);
        state.ResumeTiming();
        while (DeleteCurrentLine()) {
        }
        benchmark::DoNotOptimize(CurrentBuffer.lineCount);
    }
    ReportPerOp(state, int64_t(state.iterations()) * lines);
    PoolDestroy();
}
BENCHMARK(LineListDeleteFromTop)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One line down and one up, committing and loading the CurrentLine.
void LineListMoveDownUp(benchmark::State& state)
{
    StartFile();
    BuildLines(int32_t(state.range(0)));
    MoveToLine(int32_t(state.range(0)) / 2);
    for (auto _ : state) {
        MoveDown();
        MoveUp();
    }
    ReportPerOp(state, 2 * int64_t(state.iterations()));
    PoolDestroy();
}
BENCHMARK(LineListMoveDownUp)->Arg(1000)->Arg(1000000);

// The first and the last line, in turn: jumps, not walks.
void LineListGotoEnds(benchmark::State& state)
{
    StartFile();
    const int32_t lines = int32_t(state.range(0));
    BuildLines(lines);
    for (auto _ : state) {
        MoveToLine(lines);
        MoveToLine(1);
    }
    ReportPerOp(state, 2 * int64_t(state.iterations()));
    PoolDestroy();
}
BENCHMARK(LineListGotoEnds)->Arg(1000)->Arg(1000000);

} // namespace
