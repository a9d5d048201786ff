/*
 * Makes the benchmarks' input files, puts an editor into its starting state and sets measured
 * times against shell commands. The paths and the yardstick times are kept in function statics, so
 * the work behind them is done on first use and shared by later callers. A benchmark calls
 * ReportRatio after its loop, which gets the reference time from YardstickSeconds.
 */
#include "bench_support.h"

#include "app/editor_run.h"
#include "app/system_memory.h"
#include "base/settings.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/safe_replace.h"
#include "text/buffer_ring.h"
#include "text/text_storage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <vector>

// The pool benchmarks make pools of their own before any editor starts.
const bool SystemMemoryHanded = (HandSystemMemoryToPool(), true);

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void WriteBenchFile(const std::string& folder, const std::string& name, int32_t lines,
                    const std::string& lastLine)
{
    mkdir(folder.c_str(), 0755);
    FILE* out = std::fopen(name.c_str(), "w");
    // A last line counts towards the total: with lines = 3 and one given, two numbered lines come
    // before it.
    const int32_t numbered = lastLine.empty() ? lines : lines - 1;
    for (int32_t i = 0; i < numbered; ++i)
        std::fprintf(out, "%07d the quick brown fox jumps over the lazy dog %07d\n", i, lines - i);
    if (!lastLine.empty())
        std::fprintf(out, "%s\n", lastLine.c_str());
    std::fclose(out);
}

const std::string& BenchFolder()
{
    // Built on first call, so constants in other source files can call this while they are being
    // initialised, whatever the order.
    static const std::string folder = [] {
        const std::string name = "/tmp/tavlo-bench";
        mkdir(name.c_str(), 0755);
        return name;
    }();
    return folder;
}

const std::string& MillionLineFile()
{
    static const std::string name = [] {
        const std::string file = BenchFolder() + "/big.txt";
        WriteBenchFile(BenchFolder(), file, MillionLines, "");
        return file;
    }();
    return name;
}

void StartBenchEditor(HeadlessBackend& backend, size_t poolBytes)
{
    InitSettings();
    InitTextStorage(poolBytes);
    // Only the address is kept, so the backend must outlive the editor's use of it.
    ActiveBackend = &backend;
    InitEditorState();
    MakeTempBaseName();
    FrameScreen();
    AdjustForStatusRow(true);
    MakeBuffer(SystemKind, "++sys1++");
    MakeBuffer(SystemKind, "++sys2++");
    CreateWindow(1, 1, TextArea.Width(), TextArea.Height());
}

double YardstickSeconds(const std::string& command, int runs)
{
    static std::map<std::string, double> measured;
    // The command alone is the key: a later call with another `runs` gets the first figure.
    auto found = measured.find(command);
    if (found != measured.end())
        return found->second;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        // A failure is not stored, so the next call tries again; ReportRatio then leaves its
        // counter out.
        if (std::system(command.c_str()) != 0)
            return 0;
        times.push_back(SecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    // With 9 runs this is index 4, the fifth fastest; `runs` must be at least 1.
    return measured[command] = times[times.size() / 2];
}

void ReportRatio(benchmark::State& state, const char* name, double seconds,
                 const std::string& yardstick, int runs)
{
    // `seconds` is the total over all iterations: 3 s over 10 iterations against a 0.1 s yardstick
    // gives 3.
    const double reference = YardstickSeconds(yardstick, runs);
    if (state.iterations() > 0 && reference > 0)
        state.counters[name] = seconds / double(state.iterations()) / reference;
}
