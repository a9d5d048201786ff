// Bytes written to the terminal per keystroke: the flush of what the
// refresh changed, as the terminal backend sends it (synchronized-update
// markers included). Keystrokes: a cursor move within a line, a cursor move
// to the next row (which recolours the old and the new cursor line), typing
// one character, PageDown, and a full redraw of 80 x 25 and of 200 x 60.
// `bytes` is per keystroke.
#include "app/command_table.h"
#include "base/command_runner.h"
#include "base/events.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "platform/cell_grid.h"
#include "platform/terminal_output.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"
#include "text/window_ring.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

TerminalView View;

// The grid and the cursor as the terminal would get them now.
size_t FlushBytes()
{
    std::string out;
    CellPosition cursor = GetCursor();
    ComposeFlush(View, GridCells, GridCols, GridRows,
                 CursorRequest{cursor.row - 1, cursor.column - 1, CursorShape::Tall}, out);
    return out.size();
}

// A 1000-line file in one window over the framed screen, shown once.
void StartEditor(int cols, int rows)
{
    InitSettings();
    // The commands are run through the table, as the program runs them.
    CommandRunner = RunTableCommand;
    ResizeGrid(cols, rows);
    InitTextStorage(16 << 20);
    InitVideoLayer();
    InitRefresh();
    InitWindows();
    FrameScreen();
    AdjustForStatusRow(true);
    MakeBuffer(FileKind, "/tmp/terminal-bench.txt");
    CurrentBuffer.Loaded = 1;
    for (int i = 1; i <= 1000; ++i) {
        std::string line = "line " + std::to_string(i) + " of the terminal bytes benchmark, " +
                           "with some words to fill it";
        AppendLineTo(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                     CurrentBufferRecord);
    }
    LineGoto(1);
    LoadLine();
    CreateWindow(1, 1, TextArea.Width(), TextArea.Height());
    RefreshWindow();
    ResetView(View, cols, rows);
    FlushBytes();
}

void Run(CommandId id)
{
    CurrentEvent.command = id;
    RunCommand(id);
    RefreshWindow();
}

void Report(benchmark::State& state, size_t bytes, int64_t keys)
{
    state.counters["bytes"] = double(bytes) / double(keys);
    PoolDestroy();
}

// Right, then Left: the cursor moves within its line.
void CursorMoveWithinLine(benchmark::State& state)
{
    StartEditor(80, 25);
    size_t bytes = 0;
    int64_t keys = 0;
    for (auto _ : state) {
        Run(CommandId::CursorRight);
        bytes += FlushBytes();
        Run(CommandId::CursorLeft);
        bytes += FlushBytes();
        keys += 2;
    }
    Report(state, bytes, keys);
}
BENCHMARK(CursorMoveWithinLine);

// Down, then Up: each moves the cursor line one row within the window.
void CursorMoveToNextRow(benchmark::State& state)
{
    StartEditor(80, 25);
    Run(CommandId::CursorDown);
    FlushBytes();
    size_t bytes = 0;
    int64_t keys = 0;
    for (auto _ : state) {
        Run(CommandId::CursorDown);
        bytes += FlushBytes();
        Run(CommandId::CursorUp);
        bytes += FlushBytes();
        keys += 2;
    }
    Report(state, bytes, keys);
}
BENCHMARK(CursorMoveToNextRow);

// One character typed at the end of a line in insert mode; every 20
// characters the line is put back (not counted), so it never scrolls sideways.
void TypeOneCharacter(benchmark::State& state)
{
    StartEditor(80, 25);
    Run(CommandId::EndLine);
    FlushBytes();
    size_t bytes = 0;
    int64_t keys = 0;
    int typed = 0;
    for (auto _ : state) {
        CurrentEvent.ch = 'x';
        Run(CommandId::InsertChar);
        bytes += FlushBytes();
        ++keys;
        if (++typed == 20) {
            state.PauseTiming();
            for (; typed > 0; --typed)
                Run(CommandId::Backspace);
            FlushBytes();
            state.ResumeTiming();
        }
    }
    Report(state, bytes, keys);
}
BENCHMARK(TypeOneCharacter);

// PageDown through the file, back to the top (not counted) near its end.
void PageDown(benchmark::State& state)
{
    StartEditor(80, 25);
    size_t bytes = 0;
    int64_t keys = 0;
    for (auto _ : state) {
        Run(CommandId::PageDown);
        bytes += FlushBytes();
        ++keys;
        if (CurrentBuffer.currentLineNumber > 900) {
            state.PauseTiming();
            Run(CommandId::BeginFile);
            FlushBytes();
            state.ResumeTiming();
        }
    }
    Report(state, bytes, keys);
}
BENCHMARK(PageDown);

// Everything drawn again on a terminal that shows nothing yet.
void FullRedraw(benchmark::State& state)
{
    StartEditor(int(state.range(0)), int(state.range(1)));
    size_t bytes = 0;
    int64_t keys = 0;
    for (auto _ : state) {
        ResetView(View, GridCols, GridRows);
        bytes += FlushBytes();
        ++keys;
    }
    Report(state, bytes, keys);
}
BENCHMARK(FullRedraw)->Args({80, 25})->Args({200, 60});

} // namespace
