// Sort: the lines of a column block, ordered by the text in its columns.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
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
bool SortsAfter(PoolAddr a, PoolAddr b, const void* columns)
{
    const KeyColumns& key = *static_cast<const KeyColumns*>(columns);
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
