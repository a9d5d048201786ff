/*
 * Turns the columns of one line into one coloured window row. DrawStoredLine expands stored bytes
 * into the shared Scratch and passes them to DrawTextLine, which skips the columns scrolled off,
 * works out which screen columns the marked block covers and hands up to three pieces to
 * WritePiece. The row drawers leave the window's text rectangle as the output window but put
 * DrawColor back.
 */
#include "display/text_line.h"

#include "base/settings.h"
#include "display/video.h"
#include "display/windows.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "text/window_ring.h"

#include <algorithm>

namespace {

// Overwritten by the next DrawStoredLine, so a pointer into it must not be kept between rows.
TextChar Scratch[MaxLineLength]; // a stored line's columns

// Writes screen columns first..last (1-based, inclusive) of the visible text.
void WritePiece(const TextChar* visible, int visibleLength, int first, int last, uint8_t colour)
{
    if (first > last)
        return;
    DrawColor = colour;
    SetWritePosition(first, WritePosition.row);
    // The length goes negative when a piece starts beyond the text, and WriteColumns then writes
    // only blanks: 5 visible columns and a piece 8..10 give 5 - 7 = -2 and three blanks.
    WriteColumns(visible + first - 1, visibleLength - (first - 1), last - first + 1);
}

bool IsCharBlock()
{
    return BlockKind == InclusiveCharBlock || BlockKind == CharBlock;
}

} // namespace

int DrawTextLine(int row, uint8_t colour, const TextChar* columns, int count)
{
    const int width = WindowWork.width;
    const int offset = CurrentBuffer.scrollOffset;
    // A line shorter than the scroll offset leaves the pointer at its end and a visible length of
    // 0, so the row comes out blank.
    const TextChar* visible = columns + std::min(offset, count);
    int visibleLength = std::max(0, count - offset);
    // A wide character the window's edges cut shows as a blank.
    TextChar edged[MaxLineLength];
    if (Utf8Text() && visibleLength > 0) {
        const bool cutLeft = visible[0] == WideTail;
        // A tail just past the right edge means that its first half stands in the last shown
        // column. With a width of 80, visible[80] is the tail and edged[79] becomes the blank.
        const bool cutRight = visibleLength > width && visible[width] == WideTail;
        if (cutLeft || cutRight) {
            std::copy(visible, visible + visibleLength, edged);
            if (cutLeft)
                edged[0] = ' ';
            if (cutRight)
                edged[width - 1] = ' ';
            visible = edged;
        }
    }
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
        // An edge inside a wide character takes the whole character.
        const int beginCol = CharStart(columns, count, BlockBeginCol);
        // The end column is exclusive. A column block from 5 to 9 with offset 2 gives first = 3
        // and last = 6, which are text columns 5 to 8.
        int endCol = BlockEndCol;
        if (CharStart(columns, count, endCol) != endCol)
            ++endCol;
        // A character block runs to the right edge on its first line and starts at the left edge
        // on its last; a column block keeps both edges on every line.
        int first = line == BlockBeginLine || column ? beginCol - offset : 1;
        int last = line == BlockEndLine || column ? endCol - 1 - offset : width;
        first = std::max(first, 1);
        last = std::min(last, width);
        // The marked part is empty or scrolled out of view. Drawing three pieces here could start
        // one left of column 1, so the row goes out whole.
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

int DrawStoredLine(int row, uint8_t colour, const uint8_t* text, int length)
{
    return DrawTextLine(row, colour, Scratch,
                        StoredToColumns(text, length, Scratch, MaxLineLength));
}

void DrawEndOfFileRow(int row)
{
    if (!IsOn(Settings.ShowEofMarker)) {
        DrawBlankRow(row);
        return;
    }
    const uint8_t saved = DrawColor;
    const int width = WindowWork.width;
    // The size of the array includes its closing NUL, which must not be drawn.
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
