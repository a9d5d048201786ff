// The whole program opening a large file and showing it, warm and cold.
//
// Warm: the run before freed the memory this one takes, so the system hands
// back pages it has just had in use. Cold: before each run another process
// takes, touches and frees a few GB, and the run starts only after the
// system has had time to take those pages back; on a virtual machine the
// host reclaims them, and the next touch of each costs a fault on both
// sides. That is where an editor lands when it is started after other
// programs have run, as a user starts it, and where the page size of the
// line pool decides most of the open.
//
// Files: 1,000,000 and 5,000,000 lines of 60 bytes (60 MB, 300 MB). Each
// figure is the median and the worst of its runs, with the median time in
// the kernel and the peak memory. TAVLO_BENCH_CHURN_MB (default 4096) and
// TAVLO_BENCH_SETTLE_MS (default 5000) set the other process's memory and
// the wait after it.
#include "bench_support.h"
#include "editor_launcher.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string Folder = BenchFolder();

struct BenchInput {
    const char* name;
    int32_t lines;
};
constexpr BenchInput Big{"big.txt", 1000000};
constexpr BenchInput Huge{"huge.txt", 5000000};

// The file, made on first use.
std::string InputFile(const BenchInput& input)
{
    const std::string name = Folder + "/" + input.name;
    FILE* existing = std::fopen(name.c_str(), "r");
    if (existing != nullptr) {
        std::fseek(existing, 0, SEEK_END);
        const long size = std::ftell(existing);
        std::fclose(existing);
        if (size == long(input.lines) * 60)
            return name;
    }
    WriteBenchFile(Folder, name, input.lines, "");
    return name;
}

long Setting(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atol(value) : fallback;
}

// Another process takes the memory, writes to every page of it, and frees
// it by ending; then the system gets its time to take the pages back.
void ChurnMemory()
{
    const size_t bytes = size_t(Setting("TAVLO_BENCH_CHURN_MB", 4096)) << 20;
    const pid_t child = fork();
    if (child == 0) {
        void* start =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED)
            _exit(1);
        auto* bytesAt = static_cast<volatile char*>(start);
        for (size_t at = 0; at < bytes; at += 4096)
            bytesAt[at] = 1;
        _exit(0);
    }
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(Setting("TAVLO_BENCH_SETTLE_MS", 5000)));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ProgramOpensFile(benchmark::State& state, BenchInput input, bool cold)
{
    const std::string file = InputFile(input);
    const std::string keys = Folder + "/no-keys";
    std::fclose(std::fopen(keys.c_str(), "w"));
    const std::vector<std::string> arguments = {EditorBinary(), "--headless", "--keys", keys,
                                                "--dump",       "/dev/null",  file};
    // The file into the page cache, and the program's pages too.
    ProgramRun run;
    RunProgram(arguments, run);
    std::vector<double> walls, systems, users, peaks;
    for (auto _ : state) {
        if (cold)
            ChurnMemory();
        const Clock::time_point start = Clock::now();
        if (!RunProgram(arguments, run) || !WIFEXITED(run.status) || WEXITSTATUS(run.status) != 2)
            state.SkipWithError("the editor did not run");
        const double wall = SecondsSince(start);
        state.SetIterationTime(wall);
        walls.push_back(wall);
        systems.push_back(run.systemSeconds);
        users.push_back(run.userSeconds);
        peaks.push_back(double(run.peakKilobytes));
    }
    if (walls.empty())
        return;
    state.counters["median_ms"] = Median(walls) * 1e3;
    state.counters["worst_ms"] = *std::max_element(walls.begin(), walls.end()) * 1e3;
    state.counters["sys_ms"] = Median(systems) * 1e3;
    state.counters["user_ms"] = Median(users) * 1e3;
    state.counters["peak_MB"] = Median(peaks) * 1024 / 1e6;
}

} // namespace

BENCHMARK_CAPTURE(BM_ProgramOpensFile, big_warm, Big, false)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramOpensFile, big_cold, Big, true)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramOpensFile, huge_warm, Huge, false)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramOpensFile, huge_cold, Huge, true)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
