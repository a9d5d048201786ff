// Sort: the lines of a column block, ordered by the text in its columns.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "text/line_sort.h"
#include "text/window_ring.h"
#include "ui/messages.h"

#include <algorithm>
#include <cstring>

namespace {

struct KeyColumns {
    int first; // 1-based
    int width; // 1 or more
};

// True when line a must come after line b: a's key is greater at the first
// differing byte, or the keys agree over the shorter one and a's is longer.
// A key is the line's part in the block's columns; a line ending before them
// has an empty key.
// Under utf8 a key is the bytes of the characters in the key's columns, a
// wide character at either edge whole: UTF-8 bytes compare in the order of
// the code points.
struct KeyBytes {
    const uint8_t* text;
    int length;
};
KeyBytes Utf8Key(PoolAddr node, const KeyColumns& key)
{
    const uint8_t* text = NodeText(node);
    const int length = NodeLength(node);
    const int last = key.first + key.width - 1;
    int column = 1; // where the next character starts
    int at = 0;
    int begin = -1;
    while (at < length && column <= last) {
        int bytes = 0;
        const int width = ColumnsOf(StoredCharAt(text + at, length - at, bytes));
        if (begin < 0 && column + width - 1 >= key.first)
            begin = at;
        column += width;
        at += bytes;
    }
    return begin < 0 ? KeyBytes{text, 0} : KeyBytes{text + begin, at - begin};
}

bool SortsAfter(PoolAddr a, PoolAddr b, const void* columns)
{
    const KeyColumns& key = *static_cast<const KeyColumns*>(columns);
    if (Utf8Text()) {
        const KeyBytes keyA = Utf8Key(a, key);
        const KeyBytes keyB = Utf8Key(b, key);
        const int shorter = std::min(keyA.length, keyB.length);
        const int order = shorter == 0 ? 0 : std::memcmp(keyA.text, keyB.text, size_t(shorter));
        return order > 0 || (order == 0 && keyA.length > keyB.length);
    }
    const int lengthA = std::clamp(NodeLength(a) - (key.first - 1), 0, key.width);
    const int lengthB = std::clamp(NodeLength(b) - (key.first - 1), 0, key.width);
    const uint8_t* textA = NodeText(a) + key.first - 1;
    const uint8_t* textB = NodeText(b) + key.first - 1;
    const int shorter = std::min(lengthA, lengthB);
    const int order = shorter == 0 ? 0 : std::memcmp(textA, textB, size_t(shorter));
    return order > 0 || (order == 0 && lengthA > lengthB);
}

// Stores every block line as the CurrentLine shows it, so that stored
// columns are display columns. A line that cannot be stored stays as it was.
void NormaliseLines(int32_t first, int32_t last)
{
    for (int32_t line = first; line <= last; ++line) {
        MoveToLine(line);
        LineDirty = true;
        if (!CommitLine()) {
            LineDirty = false;
            LoadLine();
        }
    }
}

} // namespace

int16_t Sort()
{
    if (WindowCount != 1 || !BlockHere() || BlockKind != ColumnBlock)
        return 0;
    const int32_t first = BlockBeginLine;
    const int32_t last = std::min(BlockEndLine, CurrentBuffer.lineCount);
    const KeyColumns key{BlockBeginCol, std::max(1, BlockEndCol - BlockBeginCol)};
    const int32_t cursorLine = CurrentBuffer.currentLineNumber;
    ShowStatusMessage("Sorting");
    const uint8_t tabsOut = Settings.TabsOut;
    Settings.TabsOut = 0;

    NormaliseLines(first, last);
    MoveToLine(first);
    if (CurrentBuffer.currentLineNumber == first && last > first) {
        SortLines(last - first + 1, SortsAfter, &key);
        LoadLine();
    }

    CurrentBuffer.Modified = 1;
    MoveToLine(cursorLine);
    Settings.TabsOut = tabsOut;
    TextDirty = true;
    return 1;
}
