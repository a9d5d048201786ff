#include "display/status_line.h"

#include "base/box_mode.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/status_fields.h"
#include "display/video.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "text/line_pool.h"
#include "text/window_ring.h"

#include <algorithm>
#include <cstring>

namespace {

// Pool statistics count 16-byte paragraphs; 64 of them make a kilobyte.
size_t FreePoolKilobytes()
{
    return PoolTotalFree() / 64;
}

StatusFacts CurrentFacts()
{
    return StatusFacts{
        CurrentBuffer.currentLineNumber,
        CurrentBuffer.cursorCol,
        IsOn(Settings.InsertMode),
        IsOn(Settings.AutoIndent),
        IsOn(Settings.WordWrap),
        MacroRecording,
        MacroPaused,
        BoxDrawOn,
        FreePoolKilobytes(),
        // The file is changed the moment its cursor line is, before the line
        // is written back.
        CurrentBuffer.Modified != 0 || LineDirty,
        ShownFileName(CurrentBuffer),
    };
}

// Under utf8 the file name shows its characters: the fields before it as
// they are, the name in at most its field's width of columns, and the fill
// after it.
void DrawWholeUtf8Line(int width)
{
    const char* name = ShownFileName(CurrentBuffer);
    const int before = std::min(FileNameOffset, width);
    WriteText(StatusBuffer, before, before);
    const int nameWidth = std::min(FileNameWidth, width - before);
    if (nameWidth <= 0)
        return;
    TextChar columns[MaxLineLength];
    const int count = BytesToColumns(reinterpret_cast<const uint8_t*>(name),
                                     int(strnlen(name, MaxLineLength)), columns, MaxLineLength);
    const int shown = std::min(count, nameWidth);
    WriteColumns(columns, shown, shown);
    WriteRepeated(uint8_t(Settings.StatusFillChar), width - before - shown);
}

} // namespace

void DrawStatusLine()
{
    if (KeepMessage) {
        KeepMessage = false;
        return;
    }
    if (ScreenUpdatesOff || CurrentWindow == NullAddr || FileCount == 0)
        return;
    StatusSpan span = UpdateStatusBuffer(CurrentFacts(), char(Settings.StatusFillChar));
    const int width = WindowWork.width;
    const int end = std::min(span.end, width);
    if (span.first >= end && span.end != StatusBufferSize)
        return;
    const uint8_t saved = DrawColor;
    TextAreaOutput();
    SetWritePosition(WindowWork.left + span.first, WindowWork.statusRow);
    DrawColor = Settings.StatusColor;
    if (span.end == StatusBufferSize && Utf8Text())
        DrawWholeUtf8Line(width);
    else if (span.end == StatusBufferSize)
        WriteText(StatusBuffer, end, width);
    else
        WriteText(StatusBuffer + span.first, end - span.first, end - span.first);
    DrawColor = saved;
}
