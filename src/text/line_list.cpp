/*
 * Moves through and edits a buffer's line list while keeping its current node, line number and
 * line count in step. New lines come from NodeCreateAfter, which links and counts a node but
 * leaves the position alone; InsertLineAfter and AppendLineTo build on it, and only the latter
 * moves on to the new line. NodeUnlink touches neither count nor position, so its callers adjust
 * both. Undo records are taken before the list changes, and the Follow calls come once it has.
 */
#include "text/line_list.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/follow_edits.h"
#include "text/undo_history.h"
#include "text/undo_recording.h"

#include <cstdlib>
#include <cstring>

// ---- node and list primitives ------------------------------------------------

void InsertionPoint(PoolAddr buffer, PoolAddr& before, PoolAddr& after)
{
    const FileBuffer& owner = BufferAt(buffer);
    // After the line after the end there is nothing; the new line goes last.
    before = owner.currentNode != NullAddr ? owner.currentNode : Node(owner.endMarker)->prev;
    // In an empty buffer the marker is its own neighbour, so both results are the marker.
    after = Node(before)->next;
}

void LinkNodeRun(PoolAddr buffer, PoolAddr first, PoolAddr last, int32_t count)
{
    // The neighbours are found through the run's own outer links, so the list must not change
    // between InsertionPoint and this call.
    Node(Node(first)->prev)->next = first;
    Node(Node(last)->next)->prev = last;
    BufferAt(buffer).lineCount += count;
}

PoolAddr NodeCreateAfter(uint16_t length, const uint8_t* text, PoolAddr buffer)
{
    FileBuffer& owner = BufferAt(buffer);
    // Allocated before anything is recorded or linked, so a full pool leaves list and history as
    // they were.
    PoolAddr node = NodeAlloc(length);
    if (node == NullAddr)
        return NullAddr;
    if (buffer == CurrentBufferRecord && UndoRecording())
        RecordInsertedLine(owner.currentNode != NullAddr ? owner.currentLineNumber + 1
                                                         : owner.lineCount + 1);
    PoolAddr before, after;
    InsertionPoint(buffer, before, after);
    LineNodeHeader* header = Node(node);
    header->prev = before;
    header->next = after;
    header->length = length;
    Node(before)->next = node;
    Node(after)->prev = node;
    // The header keeps bit 15, the copy must not count it: 0x8005 stores the flag and copies 5
    // bytes.
    const unsigned textLength = length & 0x7FFF;
    if (text != nullptr)
        std::memcpy(NodeText(node), text, textLength);
    else
        std::memset(NodeText(node), ' ', textLength);
    ++owner.lineCount;
    return node;
}

void NodeUnlink(PoolAddr node)
{
    LineNodeHeader* header = Node(node);
    Node(header->prev)->next = header->next;
    Node(header->next)->prev = header->prev;
    NodeFree(node);
}

bool LineNext()
{
    FileBuffer& buffer = CurrentBuffer;
    if (buffer.currentLineNumber >= buffer.lineCount)
        return false;
    buffer.currentNode = Node(buffer.currentNode)->next;
    ++buffer.currentLineNumber;
    return true;
}

bool LinePrev()
{
    FileBuffer& buffer = CurrentBuffer;
    if (buffer.currentLineNumber <= 1)
        return false;
    if (buffer.currentNode == NullAddr) {
        buffer.currentNode = Node(buffer.endMarker)->prev;
        TextDirty = true;
    } else {
        buffer.currentNode = Node(buffer.currentNode)->prev;
    }
    --buffer.currentLineNumber;
    return true;
}

bool LineGoto(int32_t line)
{
    FileBuffer& buffer = CurrentBuffer;
    const int32_t from = buffer.currentLineNumber;
    if (line == from || buffer.lineCount == 0)
        return false;
    if (buffer.currentNode == NullAddr)
        TextDirty = true;
    const int32_t target = line < 1 ? 1 : line > buffer.lineCount ? buffer.lineCount : line;
    // Walk from whichever of the first line, the last line and the current
    // line is nearest; the end marker stands for line 0 and line count + 1.
    int32_t at = 0;
    PoolAddr node = buffer.endMarker;
    int32_t distance = target;
    if (buffer.lineCount + 1 - target < distance) {
        at = buffer.lineCount + 1;
        distance = buffer.lineCount + 1 - target;
    }
    // The range test also keeps out the line after the end, whose node is null.
    if (from >= 1 && from <= buffer.lineCount && std::abs(target - from) < distance) {
        at = from;
        node = buffer.currentNode;
    }
    for (; at < target; ++at)
        node = Node(node)->next;
    for (; at > target; --at)
        node = Node(node)->prev;
    buffer.currentNode = node;
    buffer.currentLineNumber = target;
    return target != from;
}

// ---- line operations on the current buffer ----------------------------------

bool InsertLineAfter(uint16_t length, const uint8_t* text)
{
    if (!EnsureLine())
        return false;
    const int32_t line = CurrentBuffer.currentLineNumber;
    if (NodeCreateAfter(length, text, CurrentBufferRecord) == NullAddr)
        return false;
    FollowInsertedLines(line, 1);
    CurrentBuffer.Modified = 1;
    return true;
}

bool InsertLineBefore(uint16_t length, const uint8_t* text)
{
    if (!EnsureLine())
        return false;
    if (!LinePrev()) {
        // Line 1: the position before the first line.
        CurrentBuffer.currentNode = CurrentBuffer.endMarker;
        CurrentBuffer.currentLineNumber = 0;
    }
    const bool inserted = InsertLineAfter(length, text);
    LineNext();
    if (inserted)
        LineNext();
    return inserted;
}

bool DeleteCurrentLine()
{
    FileBuffer& buffer = CurrentBuffer;
    const int32_t line = buffer.currentLineNumber;
    if (line < 1 || line > buffer.lineCount)
        return false;
    const PoolAddr old = buffer.currentNode;
    // Read before NodeUnlink frees the node, as is the text for the undo record.
    const PoolAddr next = Node(old)->next;
    if (UndoRecording())
        RecordDeletedLine(line, NodeText(old), NodeLength(old));
    NodeUnlink(old);
    --buffer.lineCount;
    buffer.Modified = 1;
    buffer.currentNode = next == buffer.endMarker ? NullAddr : next;
    FollowDeletedLine(line);
    return true;
}

// Drops the oldest line of an undelete buffer.
static void DropFirstLine(FileBuffer& buffer)
{
    const PoolAddr first = Node(buffer.endMarker)->next;
    // The position must not stay on a freed node; at 0 the next line is linked in at the front.
    if (first == buffer.currentNode) {
        buffer.currentNode = buffer.endMarker;
        buffer.currentLineNumber = 0;
    } else if (buffer.currentLineNumber > 0) {
        --buffer.currentLineNumber;
    }
    NodeUnlink(first);
    --buffer.lineCount;
}

bool AppendLineTo(uint16_t length, const uint8_t* text, PoolAddr record)
{
    FileBuffer& buffer = BufferAt(record);
    if (buffer.kind == UndeleteKind) {
        const int32_t limit = Settings.UndeleteLimit;
        if (limit == 0)
            return true;
        // Makes room for the new line too: with a limit of 20, 25 lines shrink to 19.
        while (buffer.lineCount >= limit)
            DropFirstLine(buffer);
    }
    PoolAddr node = NodeCreateAfter(length, text, record);
    if (node == NullAddr)
        return false;
    // The next append links behind this node, so lines keep the order they came in.
    buffer.currentNode = node;
    ++buffer.currentLineNumber;
    buffer.Modified = 1;
    return true;
}

void ClearLines()
{
    FileBuffer& buffer = CurrentBuffer;
    const PoolAddr end = buffer.endMarker;
    // A text emptied at once (its buffer goes) takes its history along.
    DropHistory(buffer.id);
    for (PoolAddr node = Node(end)->next; node != end;) {
        PoolAddr next = Node(node)->next;
        NodeFree(node);
        node = next;
    }
    // The marker must point to itself again, since InsertionPoint and LineGoto start from its
    // links.
    Node(end)->next = end;
    Node(end)->prev = end;
    buffer.lineCount = 0;
    buffer.currentLineNumber = 0;
    buffer.currentNode = end;
    FollowClearedLines();
}
