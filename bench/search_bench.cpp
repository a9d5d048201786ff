// Replacing a word on every line of a 1,000,000-line file (about 60 MB)
// without prompting, then saving it: the Replace command as a user runs it,
// its three prompts answered from keys. Beside it, `sed s/fox/cat/` turns
// the same file into a copy, timed in the same run as the yardstick
// (x_sed). Two replacements: one as long as the word, so every line is
// rewritten in its own node, and one longer, so every line takes a new one.
// Forward searches for a word on the last line and for one found nowhere
// measure the scan alone. With the pattern option X: the same word as a
// pattern, and a class and two groups swapped on every line
// (`(\w+) (\d+)$` to `\2 \1`) beside `sed -E` doing the same (x_sed_E).
//
// Target: replace and save within 5x sed; a scan of the whole file within
// 2x `grep -c` on it (x_grep); the word as a pattern within 1.5x the word as
// literal text.
#include "base/settings.h"
#include "bench_support.h"
#include "display/refresh.h"
#include "files/file_writer.h"
#include "files/loader.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/safe_replace.h"
#include "search/replace_run.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/text_storage.h"
#include "ui/messages.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int32_t FileLines = 1000000;
constexpr size_t BenchPoolBytes = size_t(1) << 30;
const std::string Folder = "/tmp/tavlo-search-bench";
const std::string BigFile = Folder + "/big.txt";
const std::string EditedFile = Folder + "/edited.txt";

// Made once: 59 characters and an LF a line, "fox" once on each, and
// "needle" only on the last line.
const std::string& BenchFile()
{
    static bool made = false;
    if (!made) {
        WriteBenchFile(Folder, BigFile, FileLines, "needle");
        made = true;
    }
    return BigFile;
}

HeadlessBackend Backend(80, 25);
constexpr int YardstickRuns = 5;

// An editor as after start-up, with a fresh copy of the file loaded.
void StartEditorOnCopy()
{
    std::system(("cp " + BenchFile() + " " + EditedFile).c_str());
    StartBenchEditor(Backend, BenchPoolBytes);
    LoadToken token{EditedFile.c_str(), false};
    OpenFileTokens(&token, 1, LoadSource::CommandLine);
    RefreshWindow();
}

void QueueKeys(const std::string& script)
{
    std::vector<KeyCode> keys;
    std::string error;
    ParseKeyScript(script, keys, error);
    Backend.keys.assign(keys.begin(), keys.end());
}

const std::string& SedCommand()
{
    static const std::string command = "sed s/fox/cat/ " + BenchFile() + " >" + Folder + "/sed.txt";
    return command;
}

const std::string& SedSwapCommand()
{
    static const std::string command =
        "sed -E 's/(\\w+) ([0-9]+)$/\\2 \\1/' " + BenchFile() + " >" + Folder + "/sed.txt";
    return command;
}

const std::string& GrepCommand()
{
    static const std::string command = "grep -c needlx " + BenchFile() + " >/dev/null || true";
    return command;
}

// Replace `word` by `replacement` on every line without prompting, and save.
void ReplaceEveryLineAndSave(benchmark::State& state, const std::string& replacement,
                             const std::string& word = "fox", const std::string& options = "gn",
                             const std::string& yardstick = SedCommand(),
                             const char* yardstickName = "x_sed")
{
    double replaceSeconds = 0;
    double saveSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartEditorOnCopy();
        QueueKeys(word + "<Enter>" + replacement + "<Enter>" + options + "<Enter>");
        state.ResumeTiming();
        Clock::time_point start = Clock::now();
        const int16_t replaced = Replace();
        replaceSeconds += SecondsSince(start);
        const bool everyLine = MessageBuffer == "999999 changes made.";
        start = Clock::now();
        const int saved = SaveCurrentFile();
        saveSeconds += SecondsSince(start);
        if (replaced != 1 || !everyLine || saved != 1 || !Backend.keys.empty())
            state.SkipWithError("the replace or the save failed");
    }
    const double iterations = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["replace_ms"] = replaceSeconds / iterations * 1e3;
    state.counters["save_ms"] = saveSeconds / iterations * 1e3;
    ReportRatio(state, yardstickName, replaceSeconds + saveSeconds, yardstick, YardstickRuns);
}

void BM_ReplaceSameLengthAndSave(benchmark::State& state)
{
    ReplaceEveryLineAndSave(state, "cat");
}

void BM_ReplaceLongerAndSave(benchmark::State& state)
{
    ReplaceEveryLineAndSave(state, "wolves");
}

void BM_ReplacePatternWordAndSave(benchmark::State& state)
{
    ReplaceEveryLineAndSave(state, "cat", "fox", "gnx");
}

void BM_ReplacePatternGroupSwapAndSave(benchmark::State& state)
{
    ReplaceEveryLineAndSave(state, "\\2 \\1", "(\\w+) (\\d+)$", "gnx", SedSwapCommand(), "x_sed_E");
}

// A search over the whole file: to its last line, or for a word not there.
void SearchWholeFile(benchmark::State& state, const std::string& word, bool found)
{
    StartEditorOnCopy();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MoveToLine(1);
        QueueKeys(word + "<Enter>g<Enter>");
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const int16_t result = Search();
        seconds += SecondsSince(start);
        if ((result != 0) != found)
            state.SkipWithError("the search went wrong");
    }
    ReportRatio(state, "x_grep", seconds, GrepCommand(), YardstickRuns);
}

void BM_SearchToTheLastLine(benchmark::State& state)
{
    SearchWholeFile(state, "needle", true);
}

void BM_SearchForNothing(benchmark::State& state)
{
    SearchWholeFile(state, "needlx", false);
}

void BM_SedYardstick(benchmark::State& state)
{
    for (auto _ : state)
        if (std::system(SedCommand().c_str()) != 0)
            state.SkipWithError("sed failed");
}

} // namespace

BENCHMARK(BM_SedYardstick)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceSameLengthAndSave)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceLongerAndSave)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplacePatternWordAndSave)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ReplacePatternGroupSwapAndSave)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SearchToTheLastLine)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchForNothing)->UseRealTime()->Unit(benchmark::kMillisecond);
