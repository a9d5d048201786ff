// Cells the refresh writes to the grid per keystroke: a cursor move within
// the window, typing one character, and a full redraw of an 80 x 25 screen.
// `cells` counts characters written, `recoloured` attribute-only changes;
// both are per keystroke.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "platform/cell_grid.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_list.h"
#include "text/text_storage.h"
#include "text/window_ring.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A 100-line file in one window over the framed screen, drawn once.
void StartEditor()
{
    InitSettings();
    ResizeGrid(80, 25);
    InitTextStorage(8 << 20);
    InitVideoLayer();
    InitRefresh();
    InitWindows();
    FrameScreen();
    AdjustForStatusRow(true);
    MakeBuffer(FileKind, "/tmp/bench.txt");
    CurrentBuffer.Loaded = 1;
    for (int i = 1; i <= 100; ++i) {
        std::string line = "line " + std::to_string(i) + " of the refresh benchmark";
        AppendLineTo(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                     CurrentBufferRecord);
    }
    LineGoto(1);
    LoadLine();
    CreateWindow(1, 1, TextArea.Width(), TextArea.Height());
    MoveToLine(10);
    CurrentBuffer.cursorRow = 10;
    RefreshWindow();
}

struct Counts {
    uint64_t cells = CellsWritten;
    uint64_t recoloured = CellsRecoloured;
};

void Report(benchmark::State& state, const Counts& start, int64_t keys)
{
    state.counters["cells"] = double(CellsWritten - start.cells) / double(keys);
    state.counters["recoloured"] = double(CellsRecoloured - start.recoloured) / double(keys);
    PoolDestroy();
}

// Down, then Up: each moves the cursor one row within the window.
void CursorMoveWithinWindow(benchmark::State& state)
{
    StartEditor();
    Counts start;
    int64_t keys = 0;
    for (auto _ : state) {
        MoveDown();
        CurrentBuffer.cursorRow += 1;
        RefreshWindow();
        MoveUp();
        CurrentBuffer.cursorRow -= 1;
        RefreshWindow();
        keys += 2;
    }
    Report(state, start, keys);
}
BENCHMARK(CursorMoveWithinWindow);

// One character typed in insert mode; every 60 characters the line is put
// back (not counted), so the window never scrolls sideways.
void TypeOneCharacter(benchmark::State& state)
{
    StartEditor();
    Counts start;
    uint64_t uncounted = 0;
    int64_t keys = 0;
    for (auto _ : state) {
        InsChar('x');
        RefreshWindow();
        ++keys;
        if (CurrentBuffer.cursorCol > 60) {
            state.PauseTiming();
            uint64_t before = CellsWritten;
            for (int i = 0; i < 60; ++i) {
                SetCursorColumn(CurrentBuffer.cursorCol - 1);
                DeleteChar();
            }
            RefreshWindow();
            uncounted += CellsWritten - before;
            state.ResumeTiming();
        }
    }
    start.cells += uncounted;
    Report(state, start, keys);
}
BENCHMARK(TypeOneCharacter);

// Everything redrawn: the window's rows and the whole status line.
void FullRedraw(benchmark::State& state)
{
    StartEditor();
    Counts start;
    int64_t keys = 0;
    for (auto _ : state) {
        TextDirty = true;
        StatusDirty = true;
        RefreshWindow();
        ++keys;
    }
    Report(state, start, keys);
}
BENCHMARK(FullRedraw);

} // namespace
