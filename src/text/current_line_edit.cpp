// The CurrentLine primitives every editing command is built on. They work at
// the cursor column of the current buffer; the caller has run EnsureLine.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/unicode.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/follow_edits.h"
#include "text/line_columns.h"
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

// Under utf8 the cursor may have been left on a wide character's tail by a
// command that set the column for the text it was on before: an edit there
// works on the whole character.
static int CursorCharStart()
{
    const int column = CursorColumn();
    const int start = CharStart(CurrentLine.text, CurrentLine.length, column);
    if (start != column)
        SetCursorColumn(start);
    return start;
}

void PadToCursor()
{
    const int wanted = CursorColumn() - 1;
    if (CurrentLine.length < wanted) {
        std::fill(CurrentLine.text + CurrentLine.length, CurrentLine.text + wanted, TextChar(' '));
        CurrentLine.length = wanted;
    }
    Changed();
}

void PutChar(TextChar ch)
{
    const int column = CursorCharStart();
    const int width = ColumnsOf(ch);
    // A wide character needs both its columns inside the line.
    if (column + width - 1 > MaxLineLength)
        return;
    if (CurrentLine.length + 1 < column)
        PadToCursor();
    TextChar* text = CurrentLine.text;
    // The part of a wide character the new one leaves is a blank.
    const int after = column + width;
    if (after <= CurrentLine.length && text[after - 1] == WideTail)
        text[after - 1] = ' ';
    text[column - 1] = ch;
    if (width == 2)
        text[column] = WideTail;
    CurrentLine.length = std::max(CurrentLine.length, column + width - 1);
    Changed();
    SetCursorColumn(column + width);
}

// Whether each of the characters takes one column.
void PutChars(const TextChar* text, int count)
{
    if (count <= 0)
        return;
    if (!AllNarrow(text, count)) {
        for (int i = 0; i < count; ++i)
            if (text[i] != WideTail)
                PutChar(text[i]);
        return;
    }
    // Characters of one column go in as PutChar puts them one after
    // another: side by side up to column 512, where the cursor stops and each
    // further one takes the last one's place.
    const int column = CursorCharStart();
    if (CurrentLine.length + 1 < column)
        PadToCursor();
    TextChar* line = CurrentLine.text;
    const int fits = std::min(count, MaxLineLength - column + 1);
    std::copy(text, text + fits, line + column - 1);
    if (count > fits)
        line[MaxLineLength - 1] = text[count - 1];
    const int last = std::min(column + count - 1, MaxLineLength);
    // The part of a wide character the last one leaves is a blank.
    if (last < CurrentLine.length && line[last] == WideTail)
        line[last] = ' ';
    CurrentLine.length = std::max(CurrentLine.length, last);
    Changed();
    SetCursorColumn(column + count);
}

void PutCharRepeat(int count, TextChar ch)
{
    for (int i = 0; i < count; ++i)
        PutChar(ch);
}

void InsChar(TextChar ch)
{
    const int column = CursorCharStart();
    const int width = ColumnsOf(ch);
    if (column + width - 1 > MaxLineLength)
        return;
    int& length = CurrentLine.length;
    TextChar* text = CurrentLine.text;
    if (column <= length) {
        // A full line loses its last characters.
        const int kept = std::min(length, MaxLineLength - width);
        std::memmove(text + column - 1 + width, text + column - 1,
                     size_t(kept - (column - 1)) * sizeof(TextChar));
        length = std::min(length + width, MaxLineLength);
        // A wide character whose tail went goes too.
        if (ColumnsOf(text[length - 1]) == 2)
            --length;
    }
    for (int i = 0; i < width; ++i)
        FollowInsertedChar(column);
    PutChar(ch);
}

void InsChars(const TextChar* text, int count)
{
    if (count <= 0)
        return;
    if (!AllNarrow(text, count)) {
        for (int i = 0; i < count; ++i)
            if (text[i] != WideTail)
                InsChar(text[i]);
        return;
    }
    // Characters of one column go in as InsChar puts them one after
    // another: the text from the cursor on moves right once for all of them
    // that fit before column 512, where the cursor stops.
    const int column = CursorCharStart();
    int& length = CurrentLine.length;
    TextChar* line = CurrentLine.text;
    const int fits = std::min(count, MaxLineLength - column + 1);
    if (column <= length) {
        // A full line loses its last characters.
        const int kept = std::min(length, MaxLineLength - fits);
        std::memmove(line + column - 1 + fits, line + column - 1,
                     size_t(kept - (column - 1)) * sizeof(TextChar));
        length = std::min(length + fits, MaxLineLength);
        // A wide character whose tail went goes too.
        if (ColumnsOf(line[length - 1]) == 2)
            --length;
    }
    for (int i = 0; i < count; ++i)
        FollowInsertedChar(std::min(column + i, MaxLineLength));
    PutChars(text, count);
}

void InsChars(const uint8_t* text, int count)
{
    TextChar columns[MaxLineLength];
    InsChars(columns, BytesToColumns(text, count, columns, MaxLineLength));
}

void InsCharRepeat(int count, TextChar ch)
{
    for (int i = 0; i < count; ++i)
        InsChar(ch);
}

bool DeleteChars(int count)
{
    int& length = CurrentLine.length;
    if (CursorColumn() > length || count <= 0)
        return false;
    const int column = CursorCharStart();
    count = std::min(count, length - column + 1);
    TextChar* at = CurrentLine.text + column - 1;
    // The tail of the last character goes with it.
    if (column + count <= length && at[count] == WideTail)
        ++count;
    if (Collector.collecting)
        Collector.length += ColumnsToStored(at, count, Collector.text + Collector.length,
                                            MaxLineBytes - Collector.length);
    std::memmove(at, at + count, size_t(length - (column - 1) - count) * sizeof(TextChar));
    length -= count;
    FollowDeletedChars(column, count);
    Changed();
    return true;
}

bool DeleteChar()
{
    return DeleteChars(1);
}

bool AddMark(char32_t mark)
{
    int col = CursorColumn() - 1;
    if (col < 1 || col > CurrentLine.length)
        return false;
    col = CharStart(CurrentLine.text, CurrentLine.length, col);
    TextChar& base = CurrentLine.text[col - 1];
    if (IsBadByte(base) || IsControlCode(BaseOf(base)))
        return false;
    char32_t codes[MaxClusterLength];
    int count = 1;
    codes[0] = base;
    if (IsCluster(base)) {
        count = ClusterLength(base);
        std::copy(ClusterCodes(base), ClusterCodes(base) + count, codes);
    }
    if (count == MaxClusterLength)
        return false;
    codes[count++] = mark;
    base = MakeCluster(codes, count);
    Changed();
    return true;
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

int TrimmedBytes(const uint8_t* text, int length)
{
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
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
