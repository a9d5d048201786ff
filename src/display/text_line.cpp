#include "display/text_line.h"

#include "base/settings.h"
#include "display/video.h"
#include "display/windows.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/line_node.h"
#include "text/tab_conversion.h"
#include "text/window_ring.h"

#include <algorithm>

namespace {

uint8_t Scratch[MaxLineLength]; // the line with its tabs expanded

// Writes screen columns first..last (1-based, inclusive) of the visible text.
void WritePiece(const uint8_t* visible, int visibleLength, int first, int last, uint8_t colour)
{
    if (first > last)
        return;
    DrawColor = colour;
    SetWritePosition(first, WritePosition.row);
    WriteText(reinterpret_cast<const char*>(visible) + first - 1, visibleLength - (first - 1),
              last - first + 1);
}

bool IsCharBlock()
{
    return BlockKind == InclusiveCharBlock || BlockKind == CharBlock;
}

} // namespace

int DrawTextLine(int row, uint8_t colour, const uint8_t* text, int length)
{
    const int width = WindowWork.width;
    const int offset = CurrentBuffer.scrollOffset;
    int expanded = ExpandTabs(text, length, Scratch, MaxLineLength);
    const uint8_t* visible = Scratch + std::min(offset, expanded);
    int visibleLength = std::max(0, expanded - offset);
    const int32_t line = CurrentBuffer.currentLineNumber - CurrentBuffer.cursorRow + row;

    const uint8_t saved = DrawColor;
    WindowTextOutput();
    SetWritePosition(1, row);
    if (!BlockHere()) {
        WritePiece(visible, visibleLength, 1, width, colour);
    } else if (line < BlockBeginLine || line > BlockEndLine) {
        WritePiece(visible, visibleLength, 1, width, Settings.TextColor);
    } else if (BlockKind == LineBlock ||
               (IsCharBlock() && line > BlockBeginLine && line < BlockEndLine)) {
        WritePiece(visible, visibleLength, 1, width, Settings.BlockColor);
    } else {
        bool column = BlockKind == ColumnBlock;
        int first = line == BlockBeginLine || column ? BlockBeginCol - offset : 1;
        int last = line == BlockEndLine || column ? BlockEndCol - 1 - offset : width;
        first = std::max(first, 1);
        last = std::min(last, width);
        if (first > last) {
            WritePiece(visible, visibleLength, 1, width, Settings.TextColor);
        } else {
            WritePiece(visible, visibleLength, 1, first - 1, Settings.TextColor);
            WritePiece(visible, visibleLength, first, last, Settings.BlockColor);
            WritePiece(visible, visibleLength, last + 1, width, Settings.TextColor);
        }
    }
    DrawColor = saved;
    return row + 1;
}

void DrawEndOfFileRow(int row)
{
    if (!IsOn(Settings.ShowEofMarker)) {
        DrawBlankRow(row);
        return;
    }
    const uint8_t saved = DrawColor;
    const int width = WindowWork.width;
    const int marker = std::min(int(sizeof EndOfFileMarker) - 1, width);
    WindowTextOutput();
    SetWritePosition(1, row);
    DrawColor = Settings.EofMarkerColor;
    WriteText(EndOfFileMarker, marker, marker);
    DrawColor = Settings.TextColor;
    WriteText("", 0, width - marker);
    DrawColor = saved;
}

void DrawBlankRow(int row)
{
    const uint8_t saved = DrawColor;
    WindowTextOutput();
    SetWritePosition(1, row);
    DrawColor = Settings.TextColor;
    WriteText("", 0, WindowWork.width);
    DrawColor = saved;
}
