#include "display/refresh.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/status_fields.h"
#include "display/status_line.h"
#include "display/text_line.h"
#include "display/video.h"
#include "display/windows.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_node.h"
#include "text/window_ring.h"

#include <algorithm>

bool KeepMessage;
bool ScreenUpdatesOff;
int HighlightedRow;

namespace {

// Every row of the window, from the line on its top row down; rows past the
// last line show the end-of-file marker and then blanks.
void DrawWholeWindow()
{
    const FileBuffer& buffer = CurrentBuffer;
    const int32_t cursorLine = buffer.currentLineNumber;
    const int32_t topLine = std::max(cursorLine - buffer.cursorRow + 1, int32_t(1));
    // The line after the end has no node; the end marker stands in its place.
    PoolAddr node =
        cursorLine >= 1 && cursorLine <= buffer.lineCount ? buffer.currentNode : buffer.endMarker;
    for (int32_t line = std::min(cursorLine, buffer.lineCount + 1); line > topLine; --line)
        node = Node(node)->prev;
    if (cursorLine < 1)
        node = Node(buffer.endMarker)->next;
    int32_t line = topLine;
    for (int row = 1; row <= WindowWork.textRows; ++row, ++line) {
        if (line == cursorLine && line <= buffer.lineCount)
            DrawTextLine(row, Settings.CursorLineColor, CurrentLine.text, CurrentLine.length);
        else if (line <= buffer.lineCount)
            DrawStoredLine(row, Settings.TextColor, NodeText(node), NodeLength(node));
        else if (line == buffer.lineCount + 1)
            DrawEndOfFileRow(row);
        else
            DrawBlankRow(row);
        if (line <= buffer.lineCount)
            node = Node(node)->next;
    }
}

// Only the attributes of one whole window row.
void Recolour(int row, uint8_t colour)
{
    WindowTextOutput();
    SetWritePosition(1, row);
    SetAttributes(colour, WindowWork.width);
}

} // namespace

void InitRefresh()
{
    InitRedrawFlags();
    KeepMessage = false;
    ScreenUpdatesOff = false;
    HighlightedRow = 0;
    InitStatusFields();
}

void ClampCursorRow()
{
    int row = std::min(CurrentBuffer.cursorRow, WindowWork.textRows);
    if (CurrentBuffer.currentLineNumber < row)
        row = int(CurrentBuffer.currentLineNumber);
    CurrentBuffer.cursorRow = std::max(row, 1);
}

void RefreshWindow()
{
    // Before the first file is read the start screen stays as it is.
    if (CurrentWindow == NullAddr || FileCount == 0)
        return;
    const uint8_t saved = DrawColor;
    ClampCursorRow();
    DrawStatusLine();
    if (ScreenUpdatesOff) {
        DrawColor = saved;
        return;
    }
    // Text typed on the line after the end becomes a real line now.
    if (CurrentLine.length > 0 && CurrentBuffer.currentLineNumber > CurrentBuffer.lineCount) {
        LineDirty = true;
        TextDirty = true;
        CommitLine();
    }
    const int cursorRow = CurrentBuffer.cursorRow;
    if (TextDirty) {
        DrawWholeWindow();
    } else if (LineRedisplay) {
        DrawTextLine(cursorRow, Settings.CursorLineColor, CurrentLine.text, CurrentLine.length);
    } else if (!BlockHere() && HighlightedRow != 0 && HighlightedRow != cursorRow) {
        // Bad bytes keep their own colour: their rows are drawn again.
        if (Utf8Text()) {
            DrawWholeWindow();
        } else {
            Recolour(HighlightedRow, Settings.TextColor);
            Recolour(cursorRow, Settings.CursorLineColor);
        }
    }
    LineRedisplay = false;
    TextDirty = false;
    WindowTextOutput();
    PlaceCursor(CurrentBuffer.cursorScreenCol, cursorRow);
    HighlightedRow = cursorRow;
    DrawColor = saved;
}
