#include "edit/box_drawing.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/refresh.h"
#include "edit/box_commands.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "ui/questions.h"

#include <algorithm>

int BoxStyle;

namespace {

// Where the last step went: the stroke goes on in that column even when it
// is a wide character's tail, from which the cursor has gone to the
// character's first column.
struct StrokeEnd {
    uint32_t buffer;
    int32_t line;
    int col;
};
StrokeEnd LastStroke;

} // namespace

void InitBoxDrawing()
{
    BoxDrawOn = false;
    BoxStyle = SingleStyle;
    LastStroke = {};
}

namespace {

constexpr uint8_t FirstBoxChar = 0xB3;
constexpr int BoxCharCount = 40;

// The side codes of 0xB3..0xDA, in character order; no code occurs twice.
constexpr uint8_t SideCodes[BoxCharCount] = {
    0x11, 0x15, 0x1D, 0x37, 0x07, 0x0D, 0x3F, 0x33, 0x0F, 0x3C, // B3..BC
    0x34, 0x1C, 0x05, 0x50, 0x54, 0x45, 0x51, 0x44, 0x55, 0xD1, // BD..C6
    0x73, 0xF0, 0xC3, 0xFC, 0xCF, 0xF3, 0xCC, 0xFF, 0xDC, 0x74, // C7..D0
    0xCD, 0x47, 0x70, 0xD0, 0xC1, 0x43, 0x77, 0xDD, 0x14, 0x41, // D1..DA
};

// Every side carrying the style's line, by BoxStyleValue (the eraser has none).
constexpr uint8_t StyleWeights[] = {0x00, 0x55, 0xDD, 0x77, 0xFF};

struct DirectionMasks {
    uint8_t own;      // the side towards the move
    uint8_t opposite; // the side the cursor came from
    uint8_t axis;     // both sides along the move
};

// By BoxDirection.
constexpr DirectionMasks Masks[] = {
    {0x00, 0x00, 0x00}, {0x0C, 0xC0, 0xCC}, {0x30, 0x03, 0x33},
    {0x03, 0x30, 0x33}, {0xC0, 0x0C, 0xCC},
};

// The character with this side code; 0 when there is none.
uint8_t CharWithCode(uint8_t code)
{
    for (int i = 0; i < BoxCharCount; ++i) {
        if (SideCodes[i] == code)
            return uint8_t(FirstBoxChar + i);
    }
    return 0;
}

// The code page 437 code shown in a column: box characters are known by
// their codes. 0 for a character that has none.
uint8_t CodeOf(TextChar c)
{
    return uint8_t(std::max(Cp437OfColumn(c), 0));
}

// The character in column `col` of the stored line `node` as displayed; a
// blank beyond its end.
uint8_t DisplayedCharOf(PoolAddr node, int col)
{
    static TextChar columns[MaxLineLength];
    const int length = StoredToColumns(NodeText(node), NodeLength(node), columns, MaxLineLength);
    return col <= length ? CodeOf(columns[col - 1]) : uint8_t(' ');
}

uint8_t CurrentLineChar(int col)
{
    return col <= CurrentLine.length ? CodeOf(CurrentLine.text[col - 1]) : uint8_t(' ');
}

// The neighbours' line ends facing the cursor cell, each moved to the side
// of the cell it meets. The neighbours are read where they stand, so the
// cursor and the view stay put.
uint8_t NeighbourSides()
{
    const int col = CurrentBuffer.cursorCol;
    const int32_t line = CurrentBuffer.currentLineNumber;
    uint8_t facing = 0;
    if (col > 1)
        facing |= BoxSideCode(CurrentLineChar(col - 1)) & 0xC0; // its right side
    if (line > 1)
        facing |= BoxSideCode(DisplayedCharOf(Node(CurrentBuffer.currentNode)->prev, col)) & 0x03;
    if (line < CurrentBuffer.lineCount)
        facing |= BoxSideCode(DisplayedCharOf(Node(CurrentBuffer.currentNode)->next, col)) & 0x30;
    if (col < MaxLineLength)
        facing |= BoxSideCode(CurrentLineChar(col + 1)) & 0x0C; // its left side
    // A neighbour's right side meets this cell's left side, and so on.
    return uint8_t((facing << 4) | (facing >> 4));
}

int16_t StepInDirection(int direction)
{
    switch (direction) {
    case BoxLeft:
        return StepLeft();
    case BoxUp:
        return StepUp();
    case BoxDown:
        // Drawing down past the last line goes on on a new one.
        if (CurrentBuffer.currentLineNumber >= CurrentBuffer.lineCount)
            return AddLine();
        return StepDown();
    default:
        return StepRight();
    }
}

} // namespace

uint8_t BoxSideCode(uint8_t ch)
{
    return ch >= FirstBoxChar && ch < FirstBoxChar + BoxCharCount ? SideCodes[ch - FirstBoxChar]
                                                                  : 0;
}

uint8_t BoxCharFor(uint8_t sides, int style, int direction)
{
    const uint8_t weight = StyleWeights[style];
    const DirectionMasks& mask = Masks[direction];
    // The line goes on towards the move in the style; the other sides
    // follow the neighbours, then fewer and fewer of them.
    const uint8_t wanted = uint8_t((sides & ~mask.own) | (weight & mask.own));
    if (const uint8_t ch = CharWithCode(wanted))
        return ch;
    const uint8_t fromBehind = uint8_t((wanted & ~mask.opposite) | (weight & mask.opposite));
    if (const uint8_t ch = CharWithCode(fromBehind))
        return ch;
    if (const uint8_t ch = CharWithCode(weight & mask.axis))
        return ch;
    return CharWithCode(weight);
}

int16_t BoxStep(int direction)
{
    const uint8_t wordWrap = Settings.WordWrap;
    Settings.WordWrap = 0;
    EnsureLine();
    int col = CurrentBuffer.cursorCol;
    // The stroke crosses a wide character: it is covered, its first column
    // a blank.
    if (LastStroke.buffer == CurrentBuffer.id &&
        LastStroke.line == CurrentBuffer.currentLineNumber && LastStroke.col == col + 1 &&
        CharStart(CurrentLine.text, CurrentLine.length, LastStroke.col) == col) {
        PutChar(' ');
        col = LastStroke.col;
    }
    const uint8_t ch =
        BoxStyle == EraserStyle ? uint8_t(' ') : BoxCharFor(NeighbourSides(), BoxStyle, direction);
    PutChar(ColumnOfCp437(ch));
    SetColumn(col);
    // The stroke shows before the cursor leaves its line: a move up or down
    // redraws only the line it arrives on.
    RefreshWindow();
    Settings.WordWrap = wordWrap;
    const int16_t moved = StepInDirection(direction);
    if (moved != 0)
        col += direction == BoxRight ? 1 : direction == BoxLeft ? -1 : 0;
    LastStroke = {CurrentBuffer.id, CurrentBuffer.currentLineNumber, col};
    return moved;
}

int16_t ToggleBoxDraw()
{
    BoxDrawOn = !BoxDrawOn;
    LastStroke = {};
    StatusDirty = true;
    return 1;
}

int16_t ToggleBoxType()
{
    BoxStyleBox.top = PopupTopRow(5);
    const int picked = PickList(BoxStyleBox);
    if (picked == 0)
        return 0;
    BoxStyle = picked;
    return 1;
}
