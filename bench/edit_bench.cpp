// Editing keystrokes, each a command and the refresh after it, in a file of
// 10 and of 1,000,000 lines: typing into a line, moving the cursor, paging
// and Return with AutoIndent. Nothing may grow with the file: per_key must
// stay the same at both sizes. Also the reformat of one 10,000-line
// paragraph.
#include "base/events.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "edit/edit_commands.h"
#include "edit/editing.h"
#include "platform/cell_grid.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr size_t BenchPoolBytes = size_t(1) << 30;

void StartEditor(int32_t lines, const std::string& text)
{
    InitSettings();
    InitEditing();
    ResizeGrid(80, 25);
    InitTextStorage(BenchPoolBytes);
    InitVideoLayer();
    InitRefresh();
    InitWindows();
    FrameScreen();
    AdjustForStatusRow(true);
    MakeBuffer(FileKind, "/tmp/bench.txt");
    CurrentBuffer.Loaded = 1;
    for (int32_t i = 0; i < lines; ++i) {
        AppendLineTo(uint16_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()),
                     CurrentBufferRecord);
    }
    LineGoto(1);
    LoadLine();
    CreateWindow(1, 1, TextArea.Width(), TextArea.Height());
    MoveToLine(lines / 2 + 1);
    CurrentBuffer.cursorRow = 5;
    RefreshWindow();
}

// One keystroke: the command as the loop would call it, then the refresh.
void Key(CommandId command, int16_t (*handler)(), uint8_t ch = 0)
{
    CurrentEvent.command = command;
    CurrentEvent.ch = ch;
    handler();
    RefreshWindow();
}

void ReportPerKey(benchmark::State& state, int keysPerIteration)
{
    state.counters["per_key"] =
        benchmark::Counter(double(state.iterations() * keysPerIteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    PoolDestroy();
}

const std::string OrdinaryLine = "    an indented line of ordinary length, with words";

void TypeIntoLine(benchmark::State& state)
{
    StartEditor(int32_t(state.range(0)), OrdinaryLine);
    Key(CommandId::EndLine, EndLine);
    for (auto _ : state) {
        Key(CommandId::InsertChar, InsertChar, 'x');
        Key(CommandId::Backspace, Backspace);
    }
    ReportPerKey(state, 2);
}
BENCHMARK(TypeIntoLine)->Arg(10)->Arg(1000000);

void CursorDownUp(benchmark::State& state)
{
    StartEditor(int32_t(state.range(0)), OrdinaryLine);
    for (auto _ : state) {
        Key(CommandId::CursorDown, CursorKey);
        Key(CommandId::CursorUp, CursorKey);
    }
    ReportPerKey(state, 2);
}
BENCHMARK(CursorDownUp)->Arg(10)->Arg(1000000);

void PageDownUp(benchmark::State& state)
{
    StartEditor(int32_t(state.range(0)), OrdinaryLine);
    for (auto _ : state) {
        Key(CommandId::PageDown, PageDown);
        Key(CommandId::PageUp, PageUp);
    }
    ReportPerKey(state, 2);
}
BENCHMARK(PageDownUp)->Arg(10)->Arg(1000000);

// Return makes an indented line; DeleteLine takes it away again.
void ReturnWithAutoIndent(benchmark::State& state)
{
    StartEditor(int32_t(state.range(0)), OrdinaryLine);
    Settings.AutoIndent = 1;
    Key(CommandId::EndLine, EndLine);
    for (auto _ : state) {
        Key(CommandId::Return, Return);
        Key(CommandId::DeleteLine, DeleteLine);
        Key(CommandId::CursorUp, CursorKey);
        Key(CommandId::EndLine, EndLine);
    }
    ReportPerKey(state, 4);
}
BENCHMARK(ReturnWithAutoIndent)->Arg(10)->Arg(1000000);

// A paragraph of short lines, joined and broken at margin 72.
void ReformatLongParagraph(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        StartEditor(int32_t(state.range(0)), "some words to join");
        BeginFile();
        state.ResumeTiming();
        ReformatParagraph();
        state.PauseTiming();
        PoolDestroy();
        state.ResumeTiming();
    }
}
BENCHMARK(ReformatLongParagraph)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
