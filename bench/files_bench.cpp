// Loading and saving a file of 1,000,000 lines (about 60 MB): opening it and
// showing its first screen, saving it unchanged and after changing one line,
// beside `cat FILE > /dev/null`, `wc -l FILE` and `cp FILE copy` run on the
// same file in the same run. The whole program's peak memory per line is
// measured on `tavlo --headless` opening the file and showing it.
//
// Targets: open and show within 5x `wc -l`; save within 5x `cp`; peak memory
// at most 1.2x the file's size.
#include "core/command_reader.h"
#include "core/events.h"
#include "core/key_reader.h"
#include "core/key_tables.h"
#include "core/loop_state.h"
#include "core/settings.h"
#include "files/dos_files.h"
#include "files/file_writer.h"
#include "files/loader.h"
#include "files/safe_replace.h"
#include "macro/macro_state.h"
#include "platform/headless_backend.h"
#include "screen/messages.h"
#include "screen/popups.h"
#include "screen/refresh.h"
#include "screen/screen_frame.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int32_t FileLines = 1000000;
constexpr size_t BenchPoolBytes = size_t(1) << 30;
const std::string Folder = "/tmp/tavlo-files-bench";
const std::string BigFile = Folder + "/big.txt";

// The file, made once: lines of 59 characters and an LF, each a little
// different so nothing can be shared.
const std::string& BenchFile()
{
    static bool made = false;
    if (!made) {
        mkdir(Folder.c_str(), 0755);
        FILE* out = std::fopen(BigFile.c_str(), "w");
        for (int32_t i = 0; i < FileLines; ++i)
            std::fprintf(out, "%07d the quick brown fox jumps over the lazy dog %07d\n", i,
                         FileLines - i);
        std::fclose(out);
        made = true;
    }
    return BigFile;
}

HeadlessBackend Backend(80, 25);

// An editor as after start-up, with no file yet.
void StartEditor()
{
    InitSettings();
    InitTextStorage(BenchPoolBytes);
    ActiveBackend = &Backend;
    InitVideoLayer();
    InitPopups();
    InitMessages();
    InitRefresh();
    InitKeyTables();
    InitKeyReader();
    InitEvents();
    InitLoopState();
    InitMacroState();
    InitCommandReader();
    InitLoader();
    MakeTempBaseName();
    FrameScreen();
    AdjustForStatusRow(true);
    MakeBuffer(SystemKind, "++sys1++");
    MakeBuffer(SystemKind, "++sys2++");
    InitWindows();
    CreateWindow(1, 1, TextArea.Width(), TextArea.Height());
}

void LoadBenchFile(const std::string& name)
{
    LoadToken token{name.c_str(), false};
    OpenFileTokens(&token, 1, LoadSource::CommandLine);
    RefreshWindow();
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
    Shell(state, "cat " + BenchFile() + " >/dev/null");
}
void BM_WcLines(benchmark::State& state)
{
    Shell(state, "wc -l " + BenchFile() + " >/dev/null");
}
void BM_CopyFile(benchmark::State& state)
{
    Shell(state, "cp " + BenchFile() + " " + Folder + "/copy.txt");
}

void BM_OpenAndShowFirstScreen(benchmark::State& state)
{
    const std::string& file = BenchFile();
    for (auto _ : state) {
        state.PauseTiming();
        StartEditor();
        state.ResumeTiming();
        LoadBenchFile(file);
        benchmark::DoNotOptimize(CurrentBuffer.lineCount);
    }
    if (CurrentBuffer.lineCount != FileLines)
        state.SkipWithError("the file was not read whole");
    state.counters["lines"] = double(CurrentBuffer.lineCount);
}

// A copy of the file to save over, loaded once.
void LoadCopyToSave()
{
    const std::string copy = Folder + "/saved.txt";
    std::system(("cp " + BenchFile() + " " + copy).c_str());
    StartEditor();
    LoadBenchFile(copy);
}

void BM_SaveUnchanged(benchmark::State& state)
{
    LoadCopyToSave();
    for (auto _ : state)
        if (SaveCurrentFile() != 1)
            state.SkipWithError("the save failed");
}

void BM_SaveAfterChangingOneLine(benchmark::State& state)
{
    LoadCopyToSave();
    for (auto _ : state) {
        MoveToLine(FileLines / 2);
        PutChar('x');
        if (SaveCurrentFile() != 1)
            state.SkipWithError("the save failed");
    }
}

// The program's own binary, beside this one.
std::string EditorBinary()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "tavlo";
    self[length] = '\0';
    std::string path(self);
    return path.substr(0, path.rfind('/') + 1) + "tavlo";
}

// The whole editor opens the file, shows it and stops when its (empty) key
// script runs out; its peak resident memory is set against the file.
void BM_ProgramOpensAndShows(benchmark::State& state)
{
    const std::string& file = BenchFile();
    const std::string keys = Folder + "/no-keys";
    std::fclose(std::fopen(keys.c_str(), "w"));
    const std::string binary = EditorBinary();
    long peakKilobytes = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            execl(binary.c_str(), binary.c_str(), "--headless", "--keys", keys.c_str(),
                  file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 2)
            state.SkipWithError("the editor did not run");
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    struct stat info;
    stat(file.c_str(), &info);
    const double peak = double(peakKilobytes) * 1024;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_bytes_per_line"] = peak / FileLines;
    state.counters["file_bytes_per_line"] = double(info.st_size) / FileLines;
    state.counters["peak_over_file"] = peak / double(info.st_size);
}

} // namespace

BENCHMARK(BM_CatFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WcLines)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowFirstScreen)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramOpensAndShows)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnchanged)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterChangingOneLine)->UseRealTime()->Unit(benchmark::kMillisecond);
