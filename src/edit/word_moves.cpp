// WordRight and WordLeft: the cursor goes to the start of the next or the
// previous word, by the word-character set in force.

#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "edit/word_chars.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"

namespace {

bool OnWordChar()
{
    return IsWordChar(CharAtCursor());
}

} // namespace

int16_t WordRight()
{
    int trimmed = TrimmedLength();
    bool onNextLine = false;
    if (trimmed < CurrentBuffer.cursorCol || CurrentBuffer.cursorCol == MaxLineLength) {
        // Past the last word of the line: the next word may start the next line.
        if (!StepDown()) {
            return 0;
        }
        SetColumn(1);
        trimmed = TrimmedLength();
        onNextLine = true;
    }
    if (!onNextLine) {
        while (CurrentBuffer.cursorCol <= trimmed && OnWordChar() && StepRight()) {
        }
    }
    while (CurrentBuffer.cursorCol <= trimmed && !OnWordChar() && StepRight()) {
    }
    return 1;
}

int16_t WordLeft()
{
    int start = CurrentBuffer.cursorCol;
    if (StepLeft()) {
        bool onWord = true;
        while (!OnWordChar()) {
            if (!StepLeft()) {
                onWord = false;
                break;
            }
        }
        if (onWord) {
            while (StepLeft()) {
                if (!OnWordChar()) {
                    StepRight();
                    break;
                }
            }
            return 1;
        }
    }
    // No word before the cursor on this line: the end of the line above.
    if (!StepUp()) {
        return CurrentBuffer.cursorCol != start;
    }
    EndLine();
    return 1;
}
