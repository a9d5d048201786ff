#include "text/current_line.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/follow_edits.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/tab_conversion.h"
#include "text/undo_recording.h"

#include <algorithm>
#include <cstring>

LineText CurrentLine;
bool LineDirty;
FragmentCollector Collector;

void InitCurrentLine()
{
    CurrentLine.length = 0;
    LineDirty = false;
    Collector.length = 0;
    Collector.collecting = false;
}

static bool OnRealLine()
{
    const int32_t line = CurrentBuffer.currentLineNumber;
    return line >= 1 && line <= CurrentBuffer.lineCount;
}

static bool OnLineAfterEnd()
{
    return CurrentBuffer.currentLineNumber == CurrentBuffer.lineCount + 1;
}

void LoadLine()
{
    LineDirty = false;
    CurrentLine.length = 0;
    if (OnRealLine() && CurrentBuffer.Loaded) {
        const PoolAddr node = CurrentBuffer.currentNode;
        CurrentLine.length =
            StoredToColumns(NodeText(node), NodeLength(node), CurrentLine.text, MaxLineLength);
    }
}

// ---- commit ---------------------------------------------------------------------

static bool SameAsStored(PoolAddr node, const uint8_t* text, int length)
{
    return Node(node)->length == length && std::memcmp(NodeText(node), text, size_t(length)) == 0;
}

// The cursor line, a real one, is about to hold `text` in its own node.
static void RecordNewText(const uint8_t* text, int length)
{
    const PoolAddr node = CurrentBuffer.currentNode;
    if (UndoRecording())
        RecordReplacedLine(CurrentBuffer.currentLineNumber, NodeText(node), NodeLength(node), text,
                           length);
}

// A node for `text` (not copied yet), in the list where the cursor line is:
// a new last line after the end, or in place of the old node.
static PoolAddr ReplaceNode(const uint8_t* text, int length)
{
    FileBuffer& buffer = CurrentBuffer;
    const PoolAddr node = NodeAlloc(unsigned(length));
    if (node == NullAddr)
        return NullAddr;
    LineNodeHeader* header = Node(node);
    if (OnRealLine()) {
        const PoolAddr old = buffer.currentNode;
        RecordNewText(text, length);
        header->next = Node(old)->next;
        header->prev = Node(old)->prev;
        NodeFree(old);
    } else {
        if (UndoRecording())
            RecordInsertedLine(buffer.currentLineNumber);
        header->next = buffer.endMarker;
        header->prev = Node(buffer.endMarker)->prev;
        ++buffer.lineCount;
    }
    Node(header->prev)->next = node;
    Node(header->next)->prev = node;
    buffer.currentNode = node;
    FollowReplacedNode(buffer.currentLineNumber, node);
    return node;
}

// Under utf8 the columns of a line may take more bytes than a line holds (a
// character with its marks takes up to MaxTextCharBytes): the first `kept`
// columns stay on the line and the others go on new lines below it, as a
// long line read from a file is split, so no character is lost. What cannot
// be put in stays in the CurrentLine for the next commit.
static bool CommitSplitLine(int kept)
{
    static TextChar rest[MaxLineLength];
    const int restCount = CurrentLine.length - kept;
    std::copy(CurrentLine.text + kept, CurrentLine.text + CurrentLine.length, rest);
    // Where each new line starts in `rest`, each as much as a line holds.
    static int starts[MaxLineLength + 1];
    int pieces = 0;
    for (int at = 0; at < restCount;
         at += std::max(1, ColumnsThatFit(rest + at, restCount - at, MaxLineBytes)))
        starts[pieces++] = at;
    starts[pieces] = restCount;
    // The blanks before the cut are text in the middle of the line.
    const uint8_t strip = Settings.StripTrailingSpaces;
    Settings.StripTrailingSpaces = 0;
    CurrentLine.length = kept;
    const bool committed = CommitLine();
    Settings.StripTrailingSpaces = strip;
    int inserted = restCount; // columns of `rest` in the text below the line
    for (int k = pieces - 1; committed && k >= 0; --k) {
        static uint8_t piece[MaxLineBytes];
        const int bytes =
            ColumnsToStored(rest + starts[k], starts[k + 1] - starts[k], piece, MaxLineBytes);
        if (!InsertLineAfter(uint16_t(bytes), piece))
            break;
        inserted = starts[k];
    }
    if (inserted == 0) {
        TextDirty = true;
        return true;
    }
    std::copy(rest, rest + inserted, CurrentLine.text + kept);
    CurrentLine.length = kept + inserted;
    LineDirty = true;
    return false;
}

// The CurrentLine's columns that `length` stored bytes hold: all of them
// unless the bytes came up to the room, where the next character may not
// have fitted.
static int ColumnsStored(int length)
{
    if (length <= MaxLineBytes - MaxTextCharBytes)
        return CurrentLine.length;
    return ColumnsThatFit(CurrentLine.text, CurrentLine.length, MaxLineBytes);
}

bool CommitLine()
{
    if (!LineDirty || CurrentBufferRecord == NullAddr)
        return true;
    // Before the first line there is no line to write to.
    if (!OnRealLine() && !OnLineAfterEnd()) {
        LineDirty = false;
        return true;
    }
    // The stored form: made in a copy, so a failed commit leaves the
    // CurrentLine as the user sees it.
    static uint8_t stored[MaxLineBytes];
    int length = 0;
    PoolAddr node = CurrentBuffer.currentNode;
    bool inPlace = false;
    if (OnRealLine()) {
        if (IsOn(Settings.StripTrailingSpaces))
            CurrentLine.length = TrimmedLength();
        length = ColumnsToStored(CurrentLine.text, CurrentLine.length, stored, MaxLineBytes);
        if (const int kept = ColumnsStored(length); kept < CurrentLine.length)
            return CommitSplitLine(kept);
        if (SameAsStored(node, stored, length)) {
            LineDirty = false;
            return true;
        }
        if (IsOn(Settings.TabsOut)) {
            static TextChar compressed[MaxLineLength];
            std::copy(CurrentLine.text, CurrentLine.text + CurrentLine.length, compressed);
            const int count = CompressTabs(compressed, CurrentLine.length);
            length = ColumnsToStored(compressed, count, stored, MaxLineBytes);
        }
        inPlace = NodeBlockSize(unsigned(length)) == NodeBlockSize(Node(node)->length);
    } else {
        // A line typed after the end keeps its blanks and its spaces.
        length = ColumnsToStored(CurrentLine.text, CurrentLine.length, stored, MaxLineBytes);
        if (const int kept = ColumnsStored(length); kept < CurrentLine.length)
            return CommitSplitLine(kept);
    }
    if (inPlace) {
        RecordNewText(stored, length);
    } else {
        node = ReplaceNode(stored, length);
        if (node == NullAddr)
            return false;
    }
    Node(node)->length = uint16_t(length);
    std::memcpy(NodeText(node), stored, size_t(length));
    if (IsOn(Settings.TabsOut))
        CurrentLine.length = StoredToColumns(stored, length, CurrentLine.text, MaxLineLength);
    LineDirty = false;
    CurrentBuffer.Modified = 1;
    return true;
}

bool StoreLineText(const uint8_t* text, int length)
{
    PoolAddr node = CurrentBuffer.currentNode;
    if (NodeBlockSize(unsigned(length)) == NodeBlockSize(Node(node)->length)) {
        RecordNewText(text, length);
    } else {
        node = ReplaceNode(text, length);
        if (node == NullAddr)
            return false;
    }
    Node(node)->length = uint16_t(length);
    std::memcpy(NodeText(node), text, size_t(length));
    CurrentBuffer.Modified = 1;
    return true;
}

bool EnsureLine()
{
    if (!OnLineAfterEnd())
        return true;
    // Only the line is wanted here, not an edit: when it cannot be made, the
    // CurrentLine stays as clean as it was, so no later commit makes a line
    // nobody typed.
    const bool wasDirty = LineDirty;
    LineDirty = true;
    TextDirty = true;
    if (CommitLine())
        return true;
    LineDirty = wasDirty;
    return false;
}

// ---- moving the cursor line ---------------------------------------------------------

bool MoveDown()
{
    if (!CommitLine() || !LineNext())
        return false;
    LoadLine();
    return true;
}

bool MoveUp()
{
    if (!CommitLine() || !LinePrev())
        return false;
    LoadLine();
    return true;
}

bool MoveToLine(int32_t line)
{
    if (!CommitLine())
        return false;
    const bool moved = LineGoto(line);
    LoadLine();
    return moved;
}
