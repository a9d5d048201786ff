// What the whole-file benchmarks share: the million-line file, an editor
// started as the program starts it, and yardstick commands timed in the
// same run.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

class HeadlessBackend;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

// Writes `lines` lines of 59 characters and an LF, each a little different
// so nothing can be shared, "fox" once on each; `lastLine`, when not empty,
// replaces the last one. The folder is made if needed.
void WriteBenchFile(const std::string& folder, const std::string& name, int32_t lines,
                    const std::string& lastLine);

// The folder the benchmarks keep their files in, made on first use.
const std::string& BenchFolder();

// The million lines of WriteBenchFile with no last line of their own, made
// once per run in BenchFolder() for every benchmark that reads them.
constexpr int32_t MillionLines = 1000000;
const std::string& MillionLineFile();

// An editor as after start-up, with no file yet: every subsystem's start
// values, the frame, the two system buffers and the first window.
void StartBenchEditor(HeadlessBackend& backend, size_t poolBytes);

// The median wall time of a shell command over `runs` runs, timed once per
// process, so each figure is set against the machine as busy as it is now.
double YardstickSeconds(const std::string& command, int runs);

// The ratio of the figure's time per iteration to its yardstick's.
void ReportRatio(benchmark::State& state, const char* name, double seconds,
                 const std::string& yardstick, int runs);
