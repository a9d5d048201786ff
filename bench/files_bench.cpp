// Loading and saving a file of 1,000,000 lines (about 60 MB): opening it and
// showing its first screen, saving it unchanged and after changing one line,
// beside `cat FILE > /dev/null`, `wc -l FILE` and `cp FILE copy` run on the
// same file in the same run. The whole program's peak memory per line is
// measured on `tavlo --headless` opening the file and showing it.
//
// Targets: open and show within 5x `wc -l`; save within 5x `cp`; peak memory
// at most 1.2x the file's size. Each measured figure also gives its ratio to
// its yardstick, timed again in the same run (x_wc_l, x_cp), beside the
// target; peak_over_file is the memory ratio. The line nodes alone take
// 72 bytes for each 60-byte line of this file (10-byte header and text,
// rounded to 8): 1.2x before anything else.
#include "base/settings.h"
#include "bench_support.h"
#include "display/refresh.h"
#include "editor_launcher.h"
#include "files/file_writer.h"
#include "files/loader.h"
#include "platform/dos_files.h"
#include "platform/headless_backend.h"
#include "platform/safe_replace.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr int32_t FileLines = MillionLines;
constexpr size_t BenchPoolBytes = size_t(1) << 30;
const std::string Folder = BenchFolder();

HeadlessBackend Backend(80, 25);
constexpr int YardstickRuns = 9;

void LoadBenchFile(const std::string& name)
{
    LoadToken token{name.c_str(), false};
    OpenFileTokens(&token, 1, LoadSource::CommandLine);
    RefreshWindow();
}

const std::string& CatCommand()
{
    static const std::string command = "cat " + MillionLineFile() + " >/dev/null";
    return command;
}
const std::string& WcCommand()
{
    static const std::string command = "wc -l " + MillionLineFile() + " >/dev/null";
    return command;
}
const std::string& CopyCommand()
{
    static const std::string command = "cp " + MillionLineFile() + " " + Folder + "/copy.txt";
    return command;
}

// Runs a shell command; its wall time is the figure.
void Shell(benchmark::State& state, const std::string& command)
{
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError(command.c_str());
}

void BM_CatFile(benchmark::State& state)
{
    Shell(state, CatCommand());
}
void BM_WcLines(benchmark::State& state)
{
    Shell(state, WcCommand());
}
void BM_CopyFile(benchmark::State& state)
{
    Shell(state, CopyCommand());
}

void BM_OpenAndShowFirstScreen(benchmark::State& state)
{
    const std::string& file = MillionLineFile();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartBenchEditor(Backend, BenchPoolBytes);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        LoadBenchFile(file);
        seconds += SecondsSince(start);
        benchmark::DoNotOptimize(CurrentBuffer.lineCount);
    }
    if (CurrentBuffer.lineCount != FileLines)
        state.SkipWithError("the file was not read whole");
    state.counters["lines"] = double(CurrentBuffer.lineCount);
    ReportRatio(state, "x_wc_l", seconds, WcCommand(), YardstickRuns);
}

// A copy of the file to save over, loaded once.
void LoadCopyToSave()
{
    const std::string copy = Folder + "/saved.txt";
    std::system(("cp " + MillionLineFile() + " " + copy).c_str());
    StartBenchEditor(Backend, BenchPoolBytes);
    LoadBenchFile(copy);
}

void BM_SaveUnchanged(benchmark::State& state)
{
    LoadCopyToSave();
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        if (SaveCurrentFile() != 1)
            state.SkipWithError("the save failed");
    ReportRatio(state, "x_cp", SecondsSince(start), CopyCommand(), YardstickRuns);
}

void BM_SaveAfterChangingOneLine(benchmark::State& state)
{
    LoadCopyToSave();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        MoveToLine(FileLines / 2);
        PutChar('x');
        if (SaveCurrentFile() != 1)
            state.SkipWithError("the save failed");
    }
    ReportRatio(state, "x_cp", SecondsSince(start), CopyCommand(), YardstickRuns);
}

// The whole editor opens the file, shows it and stops when its (empty) key
// script runs out; its peak resident memory is set against the file. The
// peak moves a little from run to run, so the median run is the figure
// and the largest is given beside it.
void BM_ProgramOpensAndShows(benchmark::State& state)
{
    const std::string& file = MillionLineFile();
    const std::string keys = Folder + "/no-keys";
    std::fclose(std::fopen(keys.c_str(), "w"));
    const std::vector<std::string> arguments = {EditorBinary(), "--headless", "--keys", keys,
                                                "--dump",       "/dev/null",  file};
    std::vector<long> peaks;
    double seconds = 0;
    for (auto _ : state) {
        ProgramRun run;
        const Clock::time_point start = Clock::now();
        if (!RunProgram(arguments, run) || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 2)
            state.SkipWithError("the editor did not run");
        seconds += SecondsSince(start);
        peaks.push_back(run.peakKilobytes);
    }
    if (peaks.empty())
        return;
    std::sort(peaks.begin(), peaks.end());
    struct stat info;
    stat(file.c_str(), &info);
    const double peak = double(peaks[peaks.size() / 2]) * 1024;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_max_MB"] = double(peaks.back()) * 1024 / 1e6;
    state.counters["peak_bytes_per_line"] = peak / FileLines;
    state.counters["file_bytes_per_line"] = double(info.st_size) / FileLines;
    state.counters["peak_over_file"] = peak / double(info.st_size);
    ReportRatio(state, "x_wc_l", seconds, WcCommand(), YardstickRuns);
}

} // namespace

BENCHMARK(BM_CatFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WcLines)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowFirstScreen)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramOpensAndShows)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchanged)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterChangingOneLine)->UseRealTime()->Unit(benchmark::kMillisecond);
