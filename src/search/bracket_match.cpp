// MatchBracket: from a bracket to its partner, counting only brackets of the
// same kind; quotes and comments mean nothing here.
#include "edit/cursor.h"
#include "search/search_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "ui/messages.h"

#include <cstring>

namespace {

// Each opening bracket is followed by its closing partner.
constexpr char BracketPairs[] = "(){}[]";

// One character on, over line ends and empty lines; false at the file's end.
bool StepForward()
{
    if (CurrentBuffer.cursorCol < CurrentLine.length)
        return StepRight();
    do {
        if (!StepDown())
            return false;
    } while (CurrentLine.length == 0);
    SetColumn(1);
    return true;
}

// One character back, onto the last character of the previous non-empty
// line at a line start; false at line 1.
bool StepBackward()
{
    if (CurrentBuffer.cursorCol > 1)
        return StepLeft();
    do {
        if (!StepUp())
            return false;
    } while (CurrentLine.length == 0);
    SetColumn(CurrentLine.length);
    return true;
}

// The bracket's place in BracketPairs, or -1.
int BracketIndex(TextChar ch)
{
    const char* at = ch == 0 || ch >= 0x80 ? nullptr : std::strchr(BracketPairs, int(ch));
    return at == nullptr ? -1 : int(at - BracketPairs);
}

void ReturnTo(const PositionRecord& start)
{
    MoveToLineColumn(start.line, start.col);
    SetRow(start.row);
}

} // namespace

int16_t MatchBracket()
{
    const PositionRecord start{CurrentBuffer.currentLineNumber, CurrentBuffer.cursorCol,
                               CurrentBuffer.cursorRow};
    int index = BracketIndex(CharAtCursor());
    if (index < 0) {
        // Off a bracket the command only finds the next one; pressed again,
        // it matches that one.
        while (BracketIndex(CharAtCursor()) < 0) {
            if (!StepForward()) {
                ReturnTo(start);
                return 0;
            }
        }
        return 0;
    }
    const TextChar bracket = TextChar(BracketPairs[index]);
    const bool opening = index % 2 == 0;
    const TextChar partner = TextChar(BracketPairs[opening ? index + 1 : index - 1]);
    int depth = 1;
    while (depth > 0) {
        if (!(opening ? StepForward() : StepBackward())) {
            ShowErrorBox("No match found.");
            ReturnTo(start);
            return 0;
        }
        const TextChar ch = CharAtCursor();
        if (ch == bracket)
            ++depth;
        else if (ch == partner)
            --depth;
    }
    return 1;
}
