// The CurrentLine primitives every editing command is built on. They work at
// the cursor column of the current buffer; the caller has run EnsureLine.
#include "base/redraw_flags.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/follow_edits.h"
#include "text/line_list.h"

#include <algorithm>
#include <cstring>

static void Changed()
{
    LineDirty = true;
    LineRedisplay = true;
}

static int CursorColumn()
{
    return CurrentBuffer.cursorCol;
}

void PadToCursor()
{
    const int wanted = CursorColumn() - 1;
    if (CurrentLine.length < wanted) {
        std::memset(CurrentLine.text + CurrentLine.length, ' ',
                    size_t(wanted - CurrentLine.length));
        CurrentLine.length = wanted;
    }
    Changed();
}

void PutChar(uint8_t ch)
{
    const int column = CursorColumn();
    if (CurrentLine.length + 1 < column)
        PadToCursor();
    CurrentLine.text[column - 1] = ch;
    CurrentLine.length = std::max(CurrentLine.length, column);
    Changed();
    SetCursorColumn(column + 1);
}

void PutChars(const uint8_t* text, int count)
{
    for (int i = 0; i < count; ++i)
        PutChar(text[i]);
}

void PutCharRepeat(int count, uint8_t ch)
{
    for (int i = 0; i < count; ++i)
        PutChar(ch);
}

void InsChar(uint8_t ch)
{
    const int column = CursorColumn();
    int& length = CurrentLine.length;
    if (column <= length) {
        // A full line loses its last character.
        const int kept = std::min(length, MaxLineLength - 1);
        std::memmove(CurrentLine.text + column, CurrentLine.text + column - 1,
                     size_t(kept - (column - 1)));
        length = std::min(length + 1, MaxLineLength);
    }
    FollowInsertedChar(column);
    PutChar(ch);
}

void InsChars(const uint8_t* text, int count)
{
    for (int i = 0; i < count; ++i)
        InsChar(text[i]);
}

void InsCharRepeat(int count, uint8_t ch)
{
    for (int i = 0; i < count; ++i)
        InsChar(ch);
}

bool DeleteChars(int count)
{
    const int column = CursorColumn();
    int& length = CurrentLine.length;
    if (column > length || count <= 0)
        return false;
    count = std::min(count, length - column + 1);
    uint8_t* at = CurrentLine.text + column - 1;
    if (Collector.collecting) {
        const int room = MaxLineLength - Collector.length;
        const int taken = std::min(count, room);
        std::memcpy(Collector.text + Collector.length, at, size_t(taken));
        Collector.length += taken;
    }
    std::memmove(at, at + count, size_t(length - (column - 1) - count));
    length -= count;
    FollowDeletedChars(column, count);
    Changed();
    return true;
}

bool DeleteChar()
{
    return DeleteChars(1);
}

void OpenCollector()
{
    Collector.collecting = true;
    Collector.length = 0;
}

void FlushFragment()
{
    if (Collector.collecting && Collector.length != 0 && CurrentBuffer.undeleteBuffer != NullAddr)
        AppendLineTo(uint16_t(Collector.length | FragmentFlag), Collector.text,
                     CurrentBuffer.undeleteBuffer);
    Collector.collecting = false;
}

int TrimmedLength()
{
    int length = CurrentLine.length;
    while (length > 0 &&
           (CurrentLine.text[length - 1] == ' ' || CurrentLine.text[length - 1] == '\t'))
        --length;
    return length;
}

int FirstNonBlank()
{
    for (int i = 0; i < CurrentLine.length; ++i) {
        if (CurrentLine.text[i] != ' ' && CurrentLine.text[i] != '\t')
            return i + 1;
    }
    return 0;
}
