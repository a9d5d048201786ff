// Typing and deleting characters and words in the cursor line.

#include "base/events.h"
#include "base/settings.h"
#include "base/unicode.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "edit/tabs.h"
#include "edit/word_chars.h"
#include "edit/wrap.h"
#include "input/command_reader.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/line_node.h"

namespace {

bool BeyondText()
{
    // Columns count from 1, so a line of length 5 is left behind at column 6, the place right
    // after its last character.
    return CurrentBuffer.cursorCol > CurrentLine.length;
}

bool OnWordChar()
{
    return IsWordChar(CharAtCursor());
}

// The line above the cursor line, also from the line after the end.
PoolAddr LineAboveNode()
{
    // On the line after the end currentNode is null; the end marker stands in for it, and its prev
    // is the last real line.
    PoolAddr here =
        CurrentBuffer.currentNode != NullAddr ? CurrentBuffer.currentNode : CurrentBuffer.endMarker;
    return Node(here)->prev;
}

// The closing partner of an opening character, or 0 when it has none here.
// C mode leaves braces alone: Return and "}" indent them instead. The
// settings hold code page 437 codes.
TextChar ClosingPartner(TextChar ch)
{
    for (int i = 0; i < 4; ++i) {
        if (ColumnOfCp437(uint8_t(Settings.EnterMatchOpen[i])) == ch) {
            if (IsOn(CurrentBuffer.CMode) && ch == '{') {
                return 0;
            }
            return ColumnOfCp437(uint8_t(Settings.EnterMatchClose[i]));
        }
    }
    return 0;
}

// A combining mark typed under utf8 goes on the character before the cursor.
bool IsMark(TextChar ch)
{
    return Utf8Text() && IsCodePoint(ch) && !IsControlCode(ch) && CharWidth(ch) == 0;
}

} // namespace

int16_t InsertChar()
{
    const TextChar ch = TypedChar(CurrentEvent);
    if (!EnsureLine()) {
        return 0;
    }
    // When AddMark returns false the mark is not dropped: it goes on below and is entered like an
    // ordinary character.
    if (IsMark(ch) && AddMark(char32_t(ch))) {
        return 1;
    }
    // A "}" typed on a blank line moves back a tab first, which must happen before the brace makes
    // the line non-blank.
    if (IsOn(CurrentBuffer.CMode) && ch == '}' && FirstNonBlank() == 0) {
        BackTabInLine();
    }
    if (IsOn(Settings.InsertMode)) {
        InsChar(ch);
    } else {
        PutChar(ch);
    }
    // The partner goes in with InsChar even in overwrite mode, so it replaces no text; the step
    // left then puts the cursor between the pair.
    if (IsOn(Settings.EnterMatching)) {
        if (TextChar partner = ClosingPartner(ch); partner != 0) {
            InsChar(partner);
            StepLeft();
        }
    }
    // With a right margin of 70 the cursor may rest at 71, just after a full line; 72 wraps. A
    // typed blank never starts a wrap.
    if (IsOn(Settings.WordWrap) && ch != ' ' &&
        CurrentBuffer.cursorCol > int(Settings.RightMargin) + 1) {
        ComputeWrapIndent(false);
        WrapLine();
    }
    return 1;
}

int16_t Backspace()
{
    if (CurrentBuffer.cursorCol == 1) {
        if (!StepUp()) {
            return 0;
        }
        EndLine();
        // The join goes where the line ends as the user sees it: blanks that
        // the commit would strip do not stay between the two texts.
        if (IsOn(Settings.StripTrailingSpaces)) {
            // The count runs from the cursor to the line's end: length 10 with the cursor at 8
            // removes 3 characters, columns 8 to 10.
            DeleteChars(CurrentLine.length - CurrentBuffer.cursorCol + 1);
        }
        return JoinLine();
    }
    if (!EnsureLine()) {
        return 0;
    }
    StepLeft();
    if (IsOn(Settings.InsertMode)) {
        DeleteChar();
    } else {
        // Overwrite mode blanks the character so the text to the right keeps its columns; PutChar
        // moves the cursor on, hence the second step left.
        PutChar(' ');
        StepLeft();
    }
    return 1;
}

int16_t DelChar()
{
    if (BeyondText()) {
        return IsOn(Settings.DeleteJoinsLines) ? JoinLine() : 0;
    }
    DeleteChar();
    return 1;
}

int16_t DelLtWord()
{
    // At column 1 no step left is possible, and Backspace joins the line to the one above.
    if (!StepLeft()) {
        return Backspace();
    }
    // Still past the text after the step: the cursor only returns to the line's end and nothing is
    // deleted.
    if (BeyondText()) {
        EndLine();
        return 1;
    }
    bool spaces = CharAtCursor() == ' ';
    if (OnWordChar()) {
        // Works leftwards, deleting under the cursor and then stepping back. From column 8 of "foo
        // bar" it removes r, a, b, then the blank run at column 4, and stops after "foo".
        for (;;) {
            DeleteChar();
            if (!StepLeft()) {
                return 1;
            }
            if (!OnWordChar()) {
                break;
            }
        }
        if (CharAtCursor() != ' ') {
            StepRight();
            return 1;
        }
        spaces = true;
    }
    if (!spaces) {
        DeleteChar();
        return 1;
    }
    for (;;) {
        DeleteChar();
        if (!StepLeft()) {
            return 1;
        }
        if (CharAtCursor() != ' ') {
            StepRight();
            return 1;
        }
    }
}

int16_t DelRtWord()
{
    if (BeyondText()) {
        return JoinLine();
    }
    OpenCollector();
    // Blanks after the word go only when it is deleted from its start: in "foo bar baz", from b
    // "bar " goes, from a just "ar".
    bool atWordStart = CurrentBuffer.cursorCol == 1 || !IsWordChar(CharBeforeCursor());
    if (OnWordChar()) {
        while (!BeyondText() && OnWordChar()) {
            DeleteChar();
        }
        if (atWordStart) {
            // CharAtCursor gives a blank beyond the end, so without the BeyondText test this loop
            // would not end.
            while (!BeyondText() && CharAtCursor() == ' ') {
                DeleteChar();
            }
        }
    } else if (CharAtCursor() == ' ') {
        while (!BeyondText() && CharAtCursor() == ' ') {
            DeleteChar();
        }
    } else {
        DeleteChar();
    }
    FlushFragment();
    return 1;
}

int16_t DelToEol()
{
    OpenCollector();
    DeleteChars(CurrentLine.length - CurrentBuffer.cursorCol + 1);
    FlushFragment();
    return 1;
}

int16_t CopyCharAbove()
{
    if (CurrentBuffer.currentLineNumber <= 1) {
        return 0;
    }
    TextChar above[MaxLineLength];
    PoolAddr node = LineAboveNode();
    int length = StoredToColumns(NodeText(node), NodeLength(node), above, MaxLineLength);
    if (length < CurrentBuffer.cursorCol) {
        return 0;
    }
    // Under a wide character's second column, CharStart leads back to the column holding the
    // character itself.
    const TextChar copied = above[CharStart(above, length, CurrentBuffer.cursorCol) - 1];
    // The copy replaces the current event's character, so InsertChar treats it as typed, with
    // matching and wrap.
    CurrentEvent.ch = uint8_t(copied);
    CurrentEvent.text = Utf8Text() ? copied : 0;
    return InsertChar();
}
