// Sort: the lines of a column block, ordered by the text in its columns.
//
// The lines are relinked, never copied, with a merge sort on the node chain:
// stable, allocation-free and n log n, so a block of a hundred thousand lines
// sorts at once.
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/line_node.h"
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
bool SortsAfter(PoolAddr a, PoolAddr b, KeyColumns key)
{
    const int lengthA = std::clamp(NodeLength(a) - (key.first - 1), 0, key.width);
    const int lengthB = std::clamp(NodeLength(b) - (key.first - 1), 0, key.width);
    const uint8_t* textA = NodeText(a) + key.first - 1;
    const uint8_t* textB = NodeText(b) + key.first - 1;
    const int shorter = std::min(lengthA, lengthB);
    const int order = shorter == 0 ? 0 : std::memcmp(textA, textB, size_t(shorter));
    return order > 0 || (order == 0 && lengthA > lengthB);
}

// Merges two runs chained by `next` and ended by NullAddr; on equal keys the
// left run's line comes first. Returns the merged run's last node.
PoolAddr MergeRuns(PoolAddr left, PoolAddr right, PoolAddr tail, KeyColumns key)
{
    while (left != NullAddr && right != NullAddr) {
        PoolAddr& taken = SortsAfter(left, right, key) ? right : left;
        Node(tail)->next = taken;
        tail = taken;
        taken = Node(taken)->next;
    }
    Node(tail)->next = left != NullAddr ? left : right;
    while (Node(tail)->next != NullAddr)
        tail = Node(tail)->next;
    return tail;
}

// Cuts `count` nodes off the chain at `head`; returns what follows them.
PoolAddr CutRun(PoolAddr head, int32_t count)
{
    for (int32_t i = 1; i < count && head != NullAddr; ++i)
        head = Node(head)->next;
    if (head == NullAddr)
        return NullAddr;
    const PoolAddr rest = Node(head)->next;
    Node(head)->next = NullAddr;
    return rest;
}

// Sorts the `count` lines from `first` on in place, between their
// neighbours `before` and `after`; returns the new first node.
PoolAddr SortChain(PoolAddr before, PoolAddr first, int32_t count, KeyColumns key)
{
    PoolAddr last = first;
    for (int32_t i = 1; i < count; ++i)
        last = Node(last)->next;
    const PoolAddr after = Node(last)->next;
    Node(last)->next = NullAddr;

    // Bottom-up: runs of 1, 2, 4, ... merged pairwise along the chain; each
    // pass rebuilds the chain behind `before`.
    PoolAddr head = first;
    for (int32_t width = 1; width < count; width *= 2) {
        PoolAddr rest = head;
        PoolAddr tail = before;
        while (rest != NullAddr) {
            const PoolAddr left = rest;
            const PoolAddr right = CutRun(left, width);
            rest = CutRun(right, width);
            tail = MergeRuns(left, right, tail, key);
        }
        head = Node(before)->next;
    }
    Node(before)->next = head;

    // The prev links and the ends follow the new order.
    PoolAddr prev = before;
    for (PoolAddr node = Node(before)->next; node != NullAddr; node = Node(node)->next) {
        Node(node)->prev = prev;
        prev = node;
    }
    Node(prev)->next = after;
    Node(after)->prev = prev;
    return Node(before)->next;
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
        const PoolAddr node = CurrentBuffer.currentNode;
        CurrentBuffer.currentNode = SortChain(Node(node)->prev, node, last - first + 1, key);
        LoadLine();
    }

    CurrentBuffer.Modified = 1;
    MoveToLine(cursorLine);
    Settings.TabsOut = tabsOut;
    TextDirty = true;
    return 1;
}
