// The movement commands: every one changes the line, column, row or scroll
// of the cursor through the primitives, nothing else.

#include "base/events.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/box_drawing.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"

int16_t BeginFile()
{
    // Already on the first line, only the column changes; row and scroll stay as they are.
    if (CurrentBuffer.currentLineNumber <= 1) {
        return SetColumn(1);
    }
    MoveToLine(1);
    SetColumn(1);
    CurrentBuffer.cursorRow = 1;
    TextDirty = true;
    return 1;
}

int16_t BeginLine()
{
    return SetColumn(1);
}

int16_t BeginWindow()
{
    if (CurrentBuffer.cursorRow <= 1) {
        return 0;
    }
    // Ends at row 1, or earlier when StepUp fails.
    while (CurrentBuffer.cursorRow > 1 && StepUp()) {
    }
    return 1;
}

int16_t EndFile()
{
    // Also true on the line after the end, where the cursor stays and only its column changes.
    if (CurrentBuffer.currentLineNumber >= CurrentBuffer.lineCount) {
        return EndLine();
    }
    MoveToLine(CurrentBuffer.lineCount);
    EndLine();
    SetRow(WindowRows() - 1);
    return 1;
}

int16_t EndLine()
{
    // Trailing blanks that stripping would drop are not counted: 12 characters ending in 3 blanks
    // put the cursor in column 10, not 13.
    int end = IsOn(Settings.StripTrailingSpaces) ? TrimmedLength() : CurrentLine.length;
    return SetColumn(end + 1);
}

int16_t EndWindow()
{
    if (CurrentBuffer.cursorRow >= WindowRows() ||
        CurrentBuffer.currentLineNumber >= CurrentBuffer.lineCount) {
        return 0;
    }
    while (CurrentBuffer.cursorRow < WindowRows() && StepDown()) {
    }
    return 1;
}

int16_t HalfPageDown()
{
    return PageDownBy(WindowRows() / 2);
}

int16_t HalfPageUp()
{
    return PageUpBy(WindowRows() / 2);
}

int16_t LineDown()
{
    return PageDownBy(1);
}

int16_t LineUp()
{
    return PageUpBy(1);
}

int16_t ScrollToBottom()
{
    return SetRow(WindowRows());
}

int16_t ScrollToCenter()
{
    return SetRow(WindowTotalRows() / 2);
}

int16_t ScrollToTop()
{
    return SetRow(1);
}

int16_t PageDown()
{
    // One row less than the window: with 25 rows the step is 24.
    return PageDownBy(WindowRows() - 1);
}

int16_t PageUp()
{
    return PageUpBy(WindowRows() - 1);
}

int16_t PrevPosition()
{
    // Taken before the move and stored after it, so a second call swaps back to where the first
    // one began.
    PositionRecord here = {CurrentBuffer.currentLineNumber, CurrentBuffer.cursorCol,
                           CurrentBuffer.cursorRow};
    PositionRecord back = CurrentBuffer.PreviousPosition;
    MoveToLineColumn(back.line, back.col);
    SetRow(back.row);
    CurrentBuffer.PreviousPosition = here;
    return 1;
}

int16_t ScreenLeft()
{
    ScrollHorizontal(Settings.HorizontalScrollStep);
    return 1;
}

int16_t ScreenRight()
{
    // The cast comes before the minus, so the step is negated as a signed int.
    ScrollHorizontal(-int(Settings.HorizontalScrollStep));
    return 1;
}

int16_t ScrollDown()
{
    // Below the top row the cursor keeps its line and just its row changes; on row 1 the step goes
    // through PageDownBy instead.
    if (CurrentBuffer.cursorRow > 1) {
        return SetRow(CurrentBuffer.cursorRow - 1);
    }
    return PageDownBy(1);
}

int16_t ScrollUp()
{
    if (CurrentBuffer.cursorRow < WindowRows()) {
        return SetRow(CurrentBuffer.cursorRow + 1);
    }
    return PageUpBy(1);
}

int16_t CursorKey()
{
    // One handler serves all four arrow commands and tells them apart by CurrentEvent.command, so
    // it returns 0 when that holds anything else. With BoxDrawOn the same keys go to BoxStep.
    if (BoxDrawOn) {
        switch (CurrentEvent.command) {
        case CommandId::CursorDown:
            return BoxStep(BoxDown);
        case CommandId::CursorLeft:
            return BoxStep(BoxLeft);
        case CommandId::CursorRight:
            return BoxStep(BoxRight);
        case CommandId::CursorUp:
            return BoxStep(BoxUp);
        default:
            return 0;
        }
    }
    switch (CurrentEvent.command) {
    case CommandId::CursorDown:
        return StepDown();
    case CommandId::CursorLeft:
        return StepLeft();
    case CommandId::CursorRight:
        return StepRight();
    case CommandId::CursorUp:
        return StepUp();
    default:
        return 0;
    }
}

int16_t GotoFirstNonBlank()
{
    int first = FirstNonBlank();
    // FirstNonBlank gives 0 for a blank line, which is no column, so column 1 is used.
    return SetColumn(first == 0 ? 1 : first);
}
