// The cost of reading text as UTF-8: each figure is timed under cp437 and
// under utf8 in the same run, the two taking turns, on a 1,000,000-line file
// of ASCII and on one with a word of a two-byte character on every line
// ("dög"). Opening the file and showing its first screen; typing 400
// characters into a line of it (into the second file a word with the
// two-byte character), the window redrawn after each as the main loop does;
// 100 full redraws of the window with the terminal's bytes for each; and
// replacing a word on every line without prompting, as it stands (options
// GN) and ignoring case (IGN).
//
// Each turn starts a fresh editor on the file, untimed; one turn of each
// encoding runs first, untimed too, so that the file is in the page cache
// and the memory touched once. cp437_ms and utf8_ms are the medians of the
// turns' processor time (all threads), which other work on the machine
// moves less than the wall clock; utf8_over_cp437 is the median of the
// turns' ratios of it, and wall_utf8_over_cp437 the same of wall time.
//
// Target: utf8 within 1.3x cp437 on each, and on the ASCII file within 1.1x.
#include "base/command_id.h"
#include "base/events.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "bench_support.h"
#include "display/refresh.h"
#include "edit/edit_commands.h"
#include "files/loader.h"
#include "platform/cell_grid.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/terminal_output.h"
#include "search/search_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "ui/messages.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int32_t FileLines = 1000000;
constexpr size_t BenchPoolBytes = size_t(1) << 30;
const std::string Folder = "/tmp/tavlo-encoding-bench";

enum BenchText : int { AsciiLines = 0, AccentedLines = 1 };

// Made once each: 59 characters and an LF a line, "fox" once on each; in the
// UTF-8 one the last word, "dög", holds a character of two bytes (60 bytes).
const std::string& BenchFile(int kind)
{
    static std::string made[2];
    if (made[kind].empty()) {
        const std::string name = Folder + (kind == AsciiLines ? "/ascii.txt" : "/utf8.txt");
        const char* format = kind == AsciiLines
                                 ? "%07d the quick brown fox jumps over the lazy dog %07d\n"
                                 : "%07d the quick brown fox jumps over the lazy d\xC3\xB6g %07d\n";
        mkdir(Folder.c_str(), 0755);
        FILE* out = std::fopen(name.c_str(), "w");
        for (int32_t i = 0; i < FileLines; ++i)
            std::fprintf(out, format, i, FileLines - i);
        std::fclose(out);
        made[kind] = name;
    }
    return made[kind];
}

HeadlessBackend Backend(80, 25);

// A fresh editor with the text read as `encoding`.
void StartUnder(uint8_t encoding)
{
    StartBenchEditor(Backend, BenchPoolBytes);
    Settings.Encoding = encoding;
}

void OpenAndShow(const std::string& file)
{
    LoadToken token{file.c_str(), false};
    OpenFileTokens(&token, 1, LoadSource::CommandLine);
    RefreshWindow();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The processor time the whole program has taken, its reading threads with
// it: under a machine busy with other work it moves less than the wall
// clock does.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Times `work` under each encoding, cp437 and utf8 taking turns (which goes
// first alternates) so the two see the machine alike; `prepare` runs untimed
// before each. The machine's speed drifts as other work comes and goes, so
// the ratio is taken within each turn, its two runs side by side, and the
// median of those is the figure.
template <class Prepare, class Work>
void Compare(benchmark::State& state, Prepare prepare, Work work)
{
    const uint8_t encodings[2] = {EncodingCp437, EncodingUtf8};
    for (uint8_t encoding : encodings) {
        prepare(encoding);
        work();
    }
    std::vector<double> processor[2];
    std::vector<double> wall[2];
    std::vector<double> ratios;
    std::vector<double> wallRatios;
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const int e = (turn + k) % 2;
            state.PauseTiming();
            prepare(encodings[e]);
            state.ResumeTiming();
            const double start = ProcessorSeconds();
            const Clock::time_point wallStart = Clock::now();
            work();
            processor[e].push_back(ProcessorSeconds() - start);
            wall[e].push_back(SecondsSince(wallStart));
        }
        ratios.push_back(processor[1].back() / std::max(processor[0].back(), 1e-9));
        wallRatios.push_back(wall[1].back() / std::max(wall[0].back(), 1e-9));
        ++turn;
    }
    state.counters["cp437_ms"] = Median(processor[0]) * 1e3;
    state.counters["utf8_ms"] = Median(processor[1]) * 1e3;
    state.counters["utf8_over_cp437"] = Median(ratios);
    state.counters["wall_utf8_over_cp437"] = Median(wallRatios);
}

void BM_OpenAndShow(benchmark::State& state)
{
    const std::string& file = BenchFile(int(state.range(0)));
    Compare(state, StartUnder, [&] {
        OpenAndShow(file);
        if (CurrentBuffer.lineCount != FileLines)
            state.SkipWithError("the file was not read whole");
    });
}

// The letters typed: into the ASCII file a run of them, into the other
// "dög " over and over, its ö the code page 437 code that types it under
// either encoding.
uint8_t TypedChar(int kind, int i)
{
    constexpr uint8_t Word[] = {'d', 0x94, 'g', ' '};
    return kind == AsciiLines ? uint8_t('a' + i % 26) : Word[i % 4];
}

void BM_TypeIntoALine(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const std::string& file = BenchFile(kind);
    Compare(
        state,
        [&](uint8_t encoding) {
            StartUnder(encoding);
            OpenAndShow(file);
            MoveToLine(FileLines / 2);
            SetCursorColumn(40);
            RefreshWindow();
        },
        [&] {
            for (int i = 0; i < 400; ++i) {
                CurrentEvent.command = CommandId::InsertChar;
                CurrentEvent.ch = TypedChar(kind, i);
                CurrentEvent.text = 0;
                InsertChar();
                RefreshWindow();
            }
        });
}

void BM_FullRedraw(benchmark::State& state)
{
    const std::string& file = BenchFile(int(state.range(0)));
    TerminalView view;
    std::string out;
    Compare(
        state,
        [&](uint8_t encoding) {
            StartUnder(encoding);
            OpenAndShow(file);
        },
        [&] {
            for (int i = 0; i < 100; ++i) {
                TextDirty = true;
                StatusDirty = true;
                RefreshWindow();
                ResetView(view, GridCols, GridRows);
                out.clear();
                ComposeFlush(view, GridCells, GridCols, GridRows, CursorRequest{}, out, GridGlyphs);
                benchmark::DoNotOptimize(out.data());
            }
        });
}

// "fox" by "cat" on every line, with the options the second argument
// gives: 0 GN, 1 IGN.
void BM_ReplaceEveryLine(benchmark::State& state)
{
    const std::string& file = BenchFile(int(state.range(0)));
    const std::string options = state.range(1) == 0 ? "gn" : "ign";
    Compare(
        state,
        [&](uint8_t encoding) {
            StartUnder(encoding);
            OpenAndShow(file);
            std::vector<KeyCode> keys;
            std::string error;
            ParseKeyScript("fox<Enter>cat<Enter>" + options + "<Enter>", keys, error);
            Backend.keys.assign(keys.begin(), keys.end());
        },
        [&] {
            if (Replace() != 1 || MessageBuffer != "1000000 changes made.")
                state.SkipWithError("the replace failed");
        });
}

} // namespace

BENCHMARK(BM_OpenAndShow)
    ->ArgName("accented")
    ->Arg(AsciiLines)
    ->Arg(AccentedLines)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(BM_TypeIntoALine)
    ->ArgName("accented")
    ->Arg(AsciiLines)
    ->Arg(AccentedLines)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25);
BENCHMARK(BM_FullRedraw)
    ->ArgName("accented")
    ->Arg(AsciiLines)
    ->Arg(AccentedLines)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25);
BENCHMARK(BM_ReplaceEveryLine)
    ->ArgNames({"accented", "ignore_case"})
    ->Args({AsciiLines, 0})
    ->Args({AccentedLines, 0})
    ->Args({AsciiLines, 1})
    ->Args({AccentedLines, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);
