// The cursor conditions that macros branch on (with JumpIfDone / JumpIfFailed).

#include "base/settings.h"
#include "edit/cursor_in_block.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"

int16_t IfBeginLine()
{
    return CurrentBuffer.cursorCol == 1;
}

int16_t IfPastEndLine()
{
    // With stripping on, trailing blanks do not count as text: for "ab" plus two blanks, column 3
    // is already past the end; otherwise column 5 is.
    int last = IsOn(Settings.StripTrailingSpaces) ? TrimmedLength() : CurrentLine.length;
    return CurrentBuffer.cursorCol > last;
}

int16_t IfBlankLine()
{
    return FirstNonBlank() == 0;
}

int16_t IfLastLine()
{
    // Also true on the line after the end.
    return CurrentBuffer.currentLineNumber >= CurrentBuffer.lineCount;
}

int16_t IfFirstLine()
{
    return CurrentBuffer.currentLineNumber == 1;
}

int16_t IfInBlock()
{
    return CursorInBlock();
}
