// Tab and BackTab, with smart tabs and block shifting, and the two
// tab-width prompts.

#include "base/settings.h"
#include "edit/cursor.h"
#include "edit/cursor_in_block.h"
#include "edit/edit_commands.h"
#include "edit/tabs.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_list.h"

namespace {

// How far smart tabs look up for a line that is not blank.
constexpr int SmartTabSearchLines = 100;

// The distance to the next word start of the nearest non-blank line above,
// or 0 when there is none right of the cursor.
int SmartDistance()
{
    // The way back must be a real line: MoveToLine cannot reach the line
    // after the end.
    if (!EnsureLine()) {
        return 0;
    }
    int32_t line = CurrentBuffer.currentLineNumber;
    ColumnSnapshot column = SaveColumn();
    int start = CurrentBuffer.cursorCol;
    bool found = false;
    for (int up = 0; !found && up < SmartTabSearchLines && MoveUp(); ++up) {
        found = FirstNonBlank() != 0;
    }
    int distance = 0;
    if (found) {
        while (CharAtCursor() != ' ' && StepRightInText()) {
        }
        while (CharAtCursor() == ' ' && StepRightInText()) {
        }
        if (CurrentBuffer.cursorCol == CurrentLine.length) {
            StepRight();
        }
        distance = CurrentBuffer.cursorCol - start;
    }
    MoveToLine(line);
    RestoreColumn(column);
    return distance;
}

// A block shift by one tab width when the Tab keys shift blocks.
bool ShiftsBlock()
{
    return IsOn(Settings.TabShiftsBlock) && IsOn(Settings.InsertMode) && CursorInBlock();
}

int16_t ShiftBlockByTab(int16_t (*shift)())
{
    int16_t result = 0;
    for (int i = 0; i < CursorTabStop(); ++i) {
        if ((result = shift()) == 0) {
            break;
        }
    }
    return result;
}

} // namespace

int CursorTabStop()
{
    return UsableTabWidth(unsigned(CurrentBuffer.CursorTabWidth));
}

int TabDistance(bool smart)
{
    int width = CursorTabStop();
    int distance = width - (CurrentBuffer.cursorCol - 1) % width;
    if (smart && IsOn(Settings.SmartTabs) && !IsOn(CurrentBuffer.CMode)) {
        if (int found = SmartDistance(); found > 0) {
            distance = found;
        }
    }
    return distance;
}

int16_t Tab()
{
    if (ShiftsBlock()) {
        return ShiftBlockByTab(ShiftRight);
    }
    return TabInLine();
}

int16_t BackTab()
{
    if (ShiftsBlock()) {
        return ShiftBlockByTab(ShiftLeft);
    }
    return BackTabInLine();
}

int16_t TabInLine()
{
    int distance = TabDistance(true);
    if (IsOn(Settings.InsertMode)) {
        if (!EnsureLine()) {
            return 0;
        }
        if (IsOn(Settings.TabsExpand)) {
            InsCharRepeat(distance, ' ');
        } else {
            InsChar('\t');
        }
    } else {
        SetColumn(CurrentBuffer.cursorCol + distance);
    }
    return 1;
}

int16_t BackTabInLine()
{
    int width = CursorTabStop();
    int distance = TabDistance(false) - width;
    if (distance == 0 && CurrentBuffer.cursorCol != 1) {
        distance = -width;
    }
    if (!IsOn(Settings.InsertMode)) {
        SetColumn(CurrentBuffer.cursorCol + distance);
        return 1;
    }
    // Only blanks go; the cursor stops on the first other character.
    for (int i = 0; i < -distance && StepLeft(); ++i) {
        if (CharAtCursor() != ' ') {
            break;
        }
        DeleteChar();
    }
    return 1;
}
