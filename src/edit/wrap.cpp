#include "edit/wrap.h"

#include "base/settings.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"

int WrapIndent = 1;

void InitWrap()
{
    WrapIndent = 1;
}

namespace {

bool BeyondText()
{
    return CurrentBuffer.cursorCol > CurrentLine.length;
}

// Moves right over the blanks at the cursor; false when the text ends first.
bool SkipBlanks()
{
    while (!BeyondText() && CharAtCursor() == ' ' && StepRight()) {
    }
    return !BeyondText() && CharAtCursor() != ' ';
}

} // namespace

void ComputeWrapIndent(bool lookAtNextLine)
{
    WrapIndent = 1;
    if (IsOn(Settings.AutoIndent)) {
        WrapIndent = FirstNonBlank();
        if (lookAtNextLine && MoveDown()) {
            if (int below = FirstNonBlank(); below != 0) {
                WrapIndent = below;
            }
            MoveUp();
        }
    }
    // A blank line gives no indent: column 1, as without AutoIndent.
    if (WrapIndent < 1 || WrapIndent >= int(Settings.RightMargin)) {
        WrapIndent = 1;
    }
}

WrapResult WrapLine()
{
    int start = CurrentBuffer.cursorCol;
    int margin = int(Settings.RightMargin);
    SetColumn(margin + 1);
    int breakCol;
    if (CharAtCursor() == ' ') {
        if (!SkipBlanks()) {
            SetColumn(start);
            return NothingToWrap;
        }
        breakCol = CurrentBuffer.cursorCol;
    } else {
        // The margin falls inside a word: the word goes down whole, unless it
        // is the line's first word.
        while (CurrentBuffer.cursorCol > WrapIndent && CharAtCursor() != ' ' && StepLeft()) {
        }
        bool blankFound = CharAtCursor() == ' ';
        if (blankFound) {
            StepRight();
        }
        if (blankFound && CurrentBuffer.cursorCol > FirstNonBlank()) {
            breakCol = CurrentBuffer.cursorCol;
        } else {
            // The long word stays; the break comes after it.
            SetColumn(margin + 1);
            while (!BeyondText() && CharAtCursor() != ' ' && StepRight()) {
            }
            if (!SkipBlanks()) {
                SetColumn(start);
                return NothingToWrap;
            }
            breakCol = CurrentBuffer.cursorCol;
        }
    }
    SetColumn(breakCol);
    if (!SplitLine()) {
        SetColumn(start);
        return NothingToWrap;
    }
    if (!StepDown()) {
        return SplitNoLineBelow;
    }
    SetColumn(1);
    InsCharRepeat(WrapIndent - 1, ' ');
    if (start < breakCol) {
        // The cursor stood before the moved text (typing inside a long first
        // word): it stays where it was, so the next key goes on that word.
        StepUp();
        SetColumn(start);
        return Wrapped;
    }
    SetColumn(start - breakCol + WrapIndent);
    return Wrapped;
}
