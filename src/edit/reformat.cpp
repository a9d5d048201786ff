// ReformatParagraph: the lines from the cursor to the next blank line are
// joined and broken again so that they fill the lines up to RightMargin.

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "edit/wrap.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"

namespace {

// Gives a line after the paragraph's first the paragraph's indentation. A
// blank line ends the paragraph and is left as it is.
void Reindent()
{
    int first = FirstNonBlank();
    if (first == 0) {
        return;
    }
    SetColumn(1);
    if (first > WrapIndent) {
        DeleteChars(first - WrapIndent);
    } else if (first < WrapIndent) {
        InsCharRepeat(WrapIndent - first, ' ');
    }
}

// Pulls the following lines up while the cursor line stays within the
// margin. False when the paragraph ended; true when the line now needs
// wrapping.
bool JoinFollowingLines()
{
    int margin = int(Settings.RightMargin);
    for (;;) {
        int trimmed = TrimmedLength();
        if (trimmed > margin) {
            return true;
        }
        if (trimmed == 0) {
            return false;
        }
        if (!StepDown() || FirstNonBlank() == 0) {
            return false;
        }
        StepUp();
        // Two blanks after the text are kept as they are when they survive
        // the commit (a sentence end).
        bool twoBlanks = !IsOn(Settings.StripTrailingSpaces) && CurrentLine.length == trimmed + 2;
        int joinCol = trimmed + (twoBlanks ? 3 : 2);
        SetColumn(joinCol);
        if (!JoinLine()) {
            return true;
        }
        while (CurrentBuffer.cursorCol <= CurrentLine.length && CharAtCursor() == ' ') {
            DeleteChar();
        }
        if (joinCol > margin) {
            return true;
        }
    }
}

} // namespace

int16_t ReformatParagraph()
{
    while (FirstNonBlank() == 0) {
        if (!StepDown()) {
            return 0;
        }
    }
    ComputeWrapIndent(true);
    for (bool firstLine = true;; firstLine = false) {
        if (!firstLine) {
            Reindent();
        }
        if (!JoinFollowingLines()) {
            break;
        }
        EndLine();
        WrapResult wrapped = WrapLine();
        if (wrapped == Wrapped) {
            continue;
        }
        if (wrapped != NothingToWrap || !StepDown()) {
            break;
        }
    }
    SetColumn(WrapIndent);
    TextDirty = true;
    return 1;
}
