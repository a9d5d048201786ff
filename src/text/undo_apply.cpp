// Applying a step backwards, and the places a step starts from.
#include "base/redraw_flags.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/follow_edits.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/undo_store.h"

#include <algorithm>
#include <cstring>

namespace {

// The cursor on line L, which may be the line after the end.
void PlaceOnLine(int32_t line)
{
    FileBuffer& buffer = CurrentBuffer;
    if (line <= buffer.lineCount) {
        LineGoto(std::max(line, int32_t(1)));
        return;
    }
    LineGoto(buffer.lineCount);
    buffer.currentNode = NullAddr;
    buffer.currentLineNumber = buffer.lineCount + 1;
    TextDirty = true;
}

// A line with `text` that becomes line L.
bool InsertLineAt(int32_t line, const uint8_t* text, int length)
{
    FileBuffer& buffer = CurrentBuffer;
    if (line <= 1) {
        buffer.currentNode = buffer.endMarker;
        buffer.currentLineNumber = 0;
    } else {
        PlaceOnLine(line - 1);
    }
    if (NodeCreateAfter(uint16_t(length), text, CurrentBufferRecord) == NullAddr)
        return false;
    FollowInsertedLines(line - 1, 1);
    buffer.Modified = 1;
    return true;
}

// Line L gets back the text the entry names.
bool ReplaceLineAt(const UndoEntry& entry)
{
    PlaceOnLine(entry.line);
    const PoolAddr node = CurrentBuffer.currentNode;
    uint8_t old[MaxLineBytes];
    const int length = OldText(entry, NodeText(node), NodeLength(node), old);
    return length >= 0 && StoreLineText(old, length);
}

bool DeleteLinesAt(int32_t line, int32_t count)
{
    PlaceOnLine(line);
    for (int32_t i = 0; i < count; ++i) {
        if (!DeleteCurrentLine())
            return false;
    }
    return true;
}

// One record backwards. A line that cannot be stored stops it, and the
// record then names only the entries still to do.
bool ApplyRecordBackwards(const UndoStep& step, UndoRecord& record)
{
    if (record.kind == LinesInserted)
        return DeleteLinesAt(record.line, record.count);
    EntryReader reader(step, record);
    for (;;) {
        const uint64_t offset = reader.Offset(step);
        const int32_t lineBefore = reader.line;
        UndoEntry entry;
        if (!reader.Next(entry))
            return true;
        const bool stored = record.kind == LinesDeleted
                                ? InsertLineAt(entry.line, entry.text, entry.length)
                                : ReplaceLineAt(entry);
        if (!stored) {
            record.line = record.kind == LinesDeleted ? reader.line : lineBefore;
            record.count -= reader.done - 1;
            record.entries = offset;
            return false;
        }
    }
}

} // namespace

bool ApplyBackwards(UndoStep& step)
{
    for (int k = RecordCount(step) - 1; k >= 0; --k) {
        if (!ApplyRecordBackwards(step, RecordAt(step, k))) {
            step.records.size = size_t(k + 1) * sizeof(UndoRecord);
            return false;
        }
    }
    return true;
}

StepStart LiveStart(uint8_t* line)
{
    const FileBuffer& buffer = CurrentBuffer;
    StepStart start{};
    start.cursor = {buffer.currentLineNumber, buffer.cursorCol, buffer.cursorScreenCol,
                    buffer.scrollOffset, buffer.cursorRow};
    start.marks = {BlockBufferId, BlockBeginLine, BlockEndLine, AnchorLine,
                   BlockBeginCol, BlockEndCol,    AnchorCol,    BlockKind};
    // An empty CurrentLine after the end is only ever dirty inside
    // EnsureLine, which is making the line: there is no edit to keep.
    start.lineDirty =
        LineDirty && (buffer.currentLineNumber <= buffer.lineCount || CurrentLine.length > 0);
    // The CurrentLine is kept as the bytes its columns stand for.
    start.lineLength =
        start.lineDirty ? ColumnsToStored(CurrentLine.text, CurrentLine.length, line, MaxLineBytes)
                        : 0;
    start.modified = buffer.Modified != 0;
    return start;
}

void RestoreStart(const UndoStep& step)
{
    const StepStart& start = step.start;
    PlaceOnLine(start.cursor.line);
    RestoreColumn({start.cursor.col, start.cursor.screenCol, start.cursor.scrollOffset});
    CurrentBuffer.cursorRow = start.cursor.row;
    LoadLine();
    if (start.lineDirty) {
        // An edit that emptied the line keeps no text at all.
        CurrentLine.length = start.lineLength > 0
                                 ? BytesToColumns(StartLineText(step), start.lineLength,
                                                  CurrentLine.text, MaxLineLength)
                                 : 0;
        LineDirty = true;
    }
    // The block comes back as far as this buffer is concerned: its own
    // marks, or none here. A marking that was going on stays stopped: the
    // block does not follow the cursor the undo moved.
    const MarkPlace& marks = start.marks;
    if (marks.bufferId == CurrentBuffer.id) {
        BlockBufferId = marks.bufferId;
        BlockBeginLine = marks.beginLine;
        BlockEndLine = marks.endLine;
        AnchorLine = marks.anchorLine;
        BlockBeginCol = marks.beginCol;
        BlockEndCol = marks.endCol;
        AnchorCol = marks.anchorCol;
        BlockKind = marks.kind;
        MarkingActive = false;
        BlockValid = BlockCheck();
    } else if (BlockBufferId == CurrentBuffer.id) {
        Unmark();
    }
    TextDirty = true;
}
