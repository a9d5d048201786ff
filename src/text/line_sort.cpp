#include "text/line_sort.h"

#include "text/buffer_ring.h"
#include "text/line_node.h"
#include "text/undo_recording.h"

namespace {

// Merges two runs chained by `next` and ended by NullAddr; on equal keys the
// left run's line comes first. Returns the merged run's last node.
PoolAddr MergeRuns(PoolAddr left, PoolAddr right, PoolAddr tail, LineOrder after, const void* key)
{
    while (left != NullAddr && right != NullAddr) {
        PoolAddr& taken = after(left, right, key) ? right : left;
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
PoolAddr SortChain(PoolAddr before, PoolAddr first, int32_t count, LineOrder order, const void* key)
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
            tail = MergeRuns(left, right, tail, order, key);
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

} // namespace

void SortLines(int32_t count, LineOrder after, const void* key)
{
    const PoolAddr first = CurrentBuffer.currentNode;
    // Every line of the run may get another line's text.
    if (UndoRecording()) {
        PoolAddr node = first;
        for (int32_t i = 0; i < count; ++i, node = Node(node)->next)
            RecordReplacedLine(CurrentBuffer.currentLineNumber + i, NodeText(node),
                               NodeLength(node), nullptr, 0);
    }
    CurrentBuffer.currentNode = SortChain(Node(first)->prev, first, count, after, key);
    CurrentBuffer.Modified = 1;
}
