// The cost of undo. A replace-all over 1,000,000 lines (every line changed,
// "fox" to "cat") with the history recording it, against the same replace
// with UndoLevels = 0 (x_undo_off); the undo of that replace against the
// replace itself (x_replace). Both ratios are of processor time, the least
// of five runs each, so that other work on the machine moves them little;
// the times beside them are wall clock. Also the history the replace
// leaves, in bytes per changed line: as allocated (history_bytes_per_line)
// and as filled (recorded_bytes_per_line). Beside them, typing into a line
// with a step round each key as the main loop makes it, with undo on and
// off (per_key): a run of characters, which is one step, and a character
// and a Backspace over and over, each a step of its own.
//
// The recording alone (record_ns_per_line, processor time, the least of ten
// runs): each line of the file reported to the history as replaced, "fox"
// by "cat", the way the text store reports it, one step for all of them.
//
// Targets: x_undo_off at most 1.25; x_replace at most 1; per_key of a run
// the same on and off within noise.
#include "base/command_id.h"
#include "base/events.h"
#include "base/settings.h"
#include "bench_support.h"
#include "display/refresh.h"
#include "edit/edit_commands.h"
#include "files/loader.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "search/search_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"
#include "text/undo_history.h"
#include "text/undo_memory.h"
#include "text/undo_recording.h"
#include "text/undo_store.h"
#include "ui/messages.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t FileLines = MillionLines;
constexpr size_t BenchPoolBytes = size_t(1) << 30;
const std::string Folder = BenchFolder();
const std::string EditedFile = Folder + "/edited.txt";

HeadlessBackend Backend(80, 25);

// An editor as after start-up with a fresh copy of the file loaded, and the
// history kept as deep as `levels` says.
void StartEditorOnCopy(uint16_t levels)
{
    std::system(("cp " + MillionLineFile() + " " + EditedFile).c_str());
    StartBenchEditor(Backend, BenchPoolBytes);
    Settings.UndoLevels = levels;
    LoadToken token{EditedFile.c_str(), false};
    OpenFileTokens(&token, 1, LoadSource::CommandLine);
    RefreshWindow();
}

// The bytes the current file's history holds, its arrays' slack aside.
size_t BytesRecorded()
{
    size_t bytes = 0;
    const UndoHistory* history = HistoryOf(CurrentBuffer.id, false);
    for (const UndoStep& step : history->undo)
        bytes += step.records.size + step.payload.size;
    // Outside the main loop the replace's step is still being made.
    if (history->isOpen)
        bytes += history->open.records.size + history->open.payload.size;
    return bytes;
}

// The processor time this thread has taken: under a machine busy with
// other work it moves less than the wall clock does.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Wall and processor seconds of one run; the least of several is the figure.
struct Taken {
    double wall = 1e9;
    double cpu = 1e9;

    template <class Run> bool Time(Run run)
    {
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadSeconds();
        const bool ok = run();
        wall = std::min(wall, SecondsSince(start));
        cpu = std::min(cpu, ThreadSeconds() - cpuStart);
        return ok;
    }
};

// The replace as a user runs it, its prompts answered from keys.
bool ReplaceEveryLine()
{
    std::vector<KeyCode> keys;
    std::string error;
    ParseKeyScript("fox<Enter>cat<Enter>gn<Enter>", keys, error);
    Backend.keys.assign(keys.begin(), keys.end());
    return Replace() == 1 && MessageBuffer == "1000000 changes made.";
}

// Each run replaces on a fresh copy with UndoLevels = 0, then on another
// with the history recording it, and undoes that.
void BM_ReplaceAllAndUndo(benchmark::State& state)
{
    Taken without, with, undo;
    double bytesPerLine = 0;
    double recordedPerLine = 0;
    for (auto _ : state) {
        StartEditorOnCopy(0);
        bool ok = without.Time(ReplaceEveryLine);
        StartEditorOnCopy(1000);
        const std::vector<uint8_t> first(NodeText(CurrentBuffer.currentNode),
                                         NodeText(CurrentBuffer.currentNode) + 59);
        ok = with.Time(ReplaceEveryLine) && ok;
        bytesPerLine = double(HistoryBytesInUse()) / FileLines;
        recordedPerLine = double(BytesRecorded()) / FileLines;
        ok = undo.Time([] { return UndoChange() == UndoResult::Done; }) && ok;
        MoveToLine(1);
        if (!ok || !std::equal(first.begin(), first.end(), CurrentLine.text)) {
            state.SkipWithError("the replace or its undo failed");
            break;
        }
    }
    state.counters["replace_off_ms"] = without.wall * 1e3;
    state.counters["replace_on_ms"] = with.wall * 1e3;
    state.counters["undo_ms"] = undo.wall * 1e3;
    state.counters["x_undo_off"] = with.cpu / without.cpu;
    state.counters["x_replace"] = undo.cpu / with.cpu;
    state.counters["history_bytes_per_line"] = bytesPerLine;
    state.counters["recorded_bytes_per_line"] = recordedPerLine;
}

// The old and the new text of the first lines of the million-line file, one
// after the other in two arrays: a few thousand, so that they stay in the
// cache as the lines a replace has just changed do.
struct ReplacedLines {
    std::vector<uint8_t> old;
    std::vector<uint8_t> now;
    std::vector<int> ends; // where each line ends in both
};

// Each line with "cat" for its "fox".
ReplacedLines FoxesToCats(int count)
{
    ReplacedLines lines;
    std::ifstream in(MillionLineFile());
    std::string line;
    for (int i = 0; i < count && std::getline(in, line); ++i) {
        lines.old.insert(lines.old.end(), line.begin(), line.end());
        lines.ends.push_back(int(lines.old.size()));
        line.replace(line.find("fox"), 3, "cat");
        lines.now.insert(lines.now.end(), line.begin(), line.end());
    }
    return lines;
}

void BM_RecordReplacedLines(benchmark::State& state)
{
    StartEditorOnCopy(1000);
    constexpr int Kept = 4096;
    const ReplacedLines lines = FoxesToCats(Kept);
    Taken recording;
    for (auto _ : state) {
        const bool ok = recording.Time([&] {
            for (int32_t line = 1; line <= FileLines; ++line) {
                const int i = line % Kept;
                const int from = i == 0 ? 0 : lines.ends[size_t(i - 1)];
                const int length = lines.ends[size_t(i)] - from;
                RecordReplacedLine(line, lines.old.data() + from, length, lines.now.data() + from,
                                   length);
            }
            // Outside the main loop the step is still being made: one
            // record of every line.
            const UndoStep& step = HistoryOf(CurrentBuffer.id, false)->open;
            return RecordCount(step) == 1 && RecordAt(step, 0).count == FileLines;
        });
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError("the lines were not recorded");
            break;
        }
        InitUndoHistory();
        state.ResumeTiming();
    }
    state.counters["record_ns_per_line"] = recording.cpu / FileLines * 1e9;
}

// One key as the main loop runs it: a step around the command, then the
// refresh.
void Key(CommandId command, int16_t (*handler)(), uint8_t ch)
{
    CurrentEvent.command = command;
    CurrentEvent.ch = ch;
    BeginChangeStep(command == CommandId::InsertChar ? StepKind::Typing : StepKind::Command);
    handler();
    EndChangeStep();
    RefreshWindow();
}

// Into a line of a 1,000,000-line file: a run of 100 characters (one step
// between them), or a character and a Backspace over and over (a step each).
void TypeWithSteps(benchmark::State& state)
{
    StartEditorOnCopy(uint16_t(state.range(0)));
    MoveToLine(FileLines / 2);
    EndLine();
    const bool corrections = state.range(1) != 0;
    constexpr int Keys = 100;
    for (auto _ : state) {
        for (int i = 0; i < Keys; ++i) {
            if (corrections && i % 2 == 1)
                Key(CommandId::Backspace, Backspace, 0);
            else
                Key(CommandId::InsertChar, InsertChar, 'x');
        }
        state.PauseTiming();
        // The line as it was, for the next run; the history goes.
        LineDirty = false;
        LoadLine();
        EndLine();
        InitUndoHistory();
        state.ResumeTiming();
    }
    state.counters["per_key"] =
        benchmark::Counter(double(state.iterations() * Keys),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReplaceAllAndUndo)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RecordReplacedLines)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(TypeWithSteps)
    ->ArgNames({"levels", "corrections"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 1})
    ->Args({1000, 1});
