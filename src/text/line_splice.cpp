#include "text/line_splice.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/follow_edits.h"
#include "text/line_columns.h"
#include "text/line_node.h"

#include <algorithm>
#include <cstring>

namespace {

// Whether each of `count` columns, `bytes` bytes stored, takes one column.
// A character of more than one byte takes fewer columns than it has bytes,
// so where they are as many, each is a byte of its own and one column.
bool Narrow(const TextChar* columns, int count, int bytes)
{
    return bytes == count || AllNarrow(columns, count);
}

} // namespace

bool CanSpliceCursorLine(const LineSplice& splice)
{
    const int32_t line = CurrentBuffer.currentLineNumber;
    if (LineDirty || Collector.collecting || IsOn(Settings.TabsOut) || !CurrentBuffer.Loaded ||
        line < 1 || line > CurrentBuffer.lineCount)
        return false;
    // Below 511 columns the CurrentLine holds every byte of the line: only a
    // line of 512 columns, or one whose next character is wide, is cut.
    const int columns = CurrentLine.length;
    const int at = CurrentBuffer.cursorCol - 1;
    const PoolAddr node = CurrentBuffer.currentNode;
    const int stored = NodeLength(node);
    return columns <= MaxLineLength - 2 && at + splice.matchColumns <= columns &&
           columns - splice.matchColumns + splice.count <= MaxLineLength &&
           splice.matchIndex + splice.matchBytes <= stored &&
           stored - splice.matchBytes + splice.byteCount <= MaxLineBytes &&
           std::memchr(NodeText(node), '\t', size_t(stored)) == nullptr &&
           Narrow(splice.columns, splice.count, splice.byteCount) &&
           Narrow(CurrentLine.text + at, splice.matchColumns, splice.matchBytes);
}

namespace {

// The CurrentLine as the column edits leave it.
void EditColumns(const LineSplice& splice, int col)
{
    const int at = col - 1;
    TextChar* text = CurrentLine.text;
    const int after = at + splice.matchColumns;
    std::memmove(text + at + splice.count, text + after,
                 size_t(CurrentLine.length - after) * sizeof(TextChar));
    std::copy(splice.columns, splice.columns + splice.count, text + at);
    CurrentLine.length += splice.count - splice.matchColumns;
    LineRedisplay = true;
}

} // namespace

bool SpliceCursorLine(const LineSplice& splice)
{
    const PoolAddr node = CurrentBuffer.currentNode;
    const uint8_t* text = NodeText(node);
    const int stored = NodeLength(node);
    const int col = CurrentBuffer.cursorCol;

    FollowReplacedChars(col, splice.matchColumns, splice.count);
    EditColumns(splice, col);
    if (splice.count > 0)
        SetCursorColumn(col + splice.count);
    if (IsOn(Settings.StripTrailingSpaces))
        CurrentLine.length = TrimmedLength();

    static uint8_t spliced[MaxLineBytes];
    const int at = splice.matchIndex;
    const int after = at + splice.matchBytes;
    std::memcpy(spliced, text, size_t(at));
    std::memcpy(spliced + at, splice.bytes, size_t(splice.byteCount));
    std::memcpy(spliced + at + splice.byteCount, text + after, size_t(stored - after));
    int length = stored - splice.matchBytes + splice.byteCount;
    // The blanks the CurrentLine lost: a space is its own byte, and a tab
    // can only have come with the new text.
    if (IsOn(Settings.StripTrailingSpaces))
        length = TrimmedBytes(spliced, length);

    // The same text again changes nothing; where the match and the new text
    // are the same size only they can differ.
    const bool same = length == stored &&
                      (splice.matchBytes == splice.byteCount
                           ? std::memcmp(splice.bytes, text + at, size_t(splice.byteCount)) == 0
                           : std::memcmp(spliced, text, size_t(length)) == 0);
    if (!same && !StoreLineText(spliced, length)) {
        LineDirty = true;
        return false;
    }
    LineDirty = false;
    return true;
}
