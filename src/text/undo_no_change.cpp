// Telling a step that changed nothing a user can see from a change.
//
// Moving off an edited line stores what the CurrentLine already showed; an
// undo of that alone would take the cursor back and change nothing. Such a
// step joins the one before it instead.
#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/undo_store.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Past these a step is taken as a change without looking.
constexpr int MaxRecords = 64;
constexpr size_t MaxPayload = 64 * 1024;
constexpr int32_t MaxLines = 1024;

using Text = std::basic_string<uint8_t>;

struct LineRange {
    int32_t first = INT32_MAX;
    int32_t last = 0;

    void Take(int32_t line)
    {
        first = std::min(first, line);
        last = std::max(last, line);
    }
};

// The stored text of lines first..last, without moving the cursor.
std::vector<Text> StoredLines(int32_t first, int32_t last)
{
    std::vector<Text> lines;
    const int32_t line = CurrentBuffer.currentLineNumber;
    const PoolAddr node = CurrentBuffer.currentNode;
    LineGoto(first);
    for (PoolAddr at = CurrentBuffer.currentNode; int32_t(lines.size()) <= last - first;
         at = Node(at)->next)
        lines.emplace_back(NodeText(at), size_t(NodeLength(at)));
    CurrentBuffer.currentLineNumber = line;
    CurrentBuffer.currentNode = node;
    return lines;
}

// The records undone on a copy of the lines from `first` on; false when
// they reach outside it.
bool UndoOnCopy(const UndoStep& step, std::vector<Text>& lines, int32_t first)
{
    for (int k = RecordCount(step) - 1; k >= 0; --k) {
        const UndoRecord& record = RecordAt(step, k);
        const int32_t at = record.line - first;
        if (record.kind == LinesInserted) {
            if (at < 0 || at + record.count > int32_t(lines.size()))
                return false;
            lines.erase(lines.begin() + at, lines.begin() + at + record.count);
            continue;
        }
        EntryReader reader(step, record);
        UndoEntry entry;
        while (reader.Next(entry)) {
            const int32_t index = entry.line - first;
            const int32_t size = int32_t(lines.size());
            if (index < 0 || index > size || (record.kind == LinesReplaced && index == size))
                return false;
            if (record.kind == LinesDeleted) {
                lines.insert(lines.begin() + index, Text(entry.text, size_t(entry.length)));
                continue;
            }
            uint8_t old[MaxLineBytes];
            const int length =
                OldText(entry, lines[size_t(index)].data(), int(lines[size_t(index)].size()), old);
            if (length < 0)
                return false;
            lines[size_t(index)] = Text(old, size_t(length));
        }
    }
    return true;
}

// A line as the CurrentLine holds it, tabs expanded, or the edit itself: as
// the bytes its columns stand for.
Text Expanded(const Text& stored, bool edited, const uint8_t* edit, int editLength)
{
    if (edited)
        return editLength > 0 ? Text(edit, size_t(editLength)) : Text();
    TextChar columns[MaxLineLength];
    const int count = StoredToColumns(stored.data(), int(stored.size()), columns, MaxLineLength);
    const StoredPiece piece = StoredFormOf(columns, count);
    return Text(piece.text, size_t(piece.length));
}

Text WithoutTrailingBlanks(Text text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

// The cursor line as the CurrentLine holds it when loaded, tabs expanded,
// as the bytes its columns stand for.
int LoadedForm(uint8_t* out)
{
    const PoolAddr node = CurrentBuffer.currentNode;
    TextChar columns[MaxLineLength];
    const int count = StoredToColumns(NodeText(node), NodeLength(node), columns, MaxLineLength);
    return ColumnsToStored(columns, count, out, MaxLineBytes);
}

// An edit of the CurrentLine alone: its line as the step found it against
// the line now, each as the bytes of its columns.
bool LineReadsAsBefore(const UndoStep& step)
{
    const StepStart& start = step.start;
    const int32_t line = CurrentBuffer.currentLineNumber;
    if (start.cursor.line != line || line < 1 || line > CurrentBuffer.lineCount)
        return false;
    uint8_t loaded[MaxLineBytes];
    uint8_t edit[MaxLineBytes];
    const uint8_t* was = StartLineText(step);
    int wasLength = start.lineLength;
    if (!start.lineDirty) {
        wasLength = LoadedForm(loaded);
        was = loaded;
    }
    const uint8_t* is = edit;
    int isLength;
    if (LineDirty) {
        isLength = ColumnsToStored(CurrentLine.text, CurrentLine.length, edit, MaxLineBytes);
    } else if (start.lineDirty) {
        isLength = LoadedForm(loaded);
        is = loaded;
    } else {
        return true; // as loaded both times
    }
    return wasLength == isLength && (wasLength == 0 || std::memcmp(was, is, size_t(isLength)) == 0);
}

} // namespace

bool ChangesNothing(const UndoStep& step)
{
    if (RecordCount(step) == 0)
        return LineReadsAsBefore(step);
    if (RecordCount(step) > MaxRecords || step.payload.size > MaxPayload)
        return false;
    // The lines the records name, and how far they can shift the rest.
    LineRange range;
    int32_t shift = 0;
    int32_t grown = 0;
    for (int k = 0; k < RecordCount(step); ++k) {
        const UndoRecord& record = RecordAt(step, k);
        range.Take(record.kind == LinesReplaced ? record.last : record.line);
        EntryReader reader(step, record);
        UndoEntry entry;
        while (reader.Next(entry))
            range.Take(entry.line);
        if (record.kind == LinesInserted)
            range.Take(record.line + record.count - 1);
        if (record.kind != LinesReplaced) {
            shift += record.count;
            grown += record.kind == LinesInserted ? record.count : -record.count;
        }
    }
    if (grown != 0)
        return false;
    const StepStart& start = step.start;
    if (start.lineDirty)
        range.Take(start.cursor.line);
    if (LineDirty)
        range.Take(CurrentBuffer.currentLineNumber);
    const int32_t first = std::max(range.first, int32_t(1));
    const int32_t last = std::min(range.last + shift, CurrentBuffer.lineCount);
    if (range.last == 0 || last < first || last - first >= MaxLines)
        return false;

    const std::vector<Text> now = StoredLines(first, last);
    std::vector<Text> before = now;
    if (!UndoOnCopy(step, before, first) || before.size() != now.size())
        return false;
    for (size_t i = 0; i < now.size(); ++i) {
        const int32_t line = first + int32_t(i);
        const bool editedBefore = start.lineDirty && start.cursor.line == line;
        const bool editedNow = LineDirty && CurrentBuffer.currentLineNumber == line;
        if (!editedBefore && !editedNow) {
            if (before[i] != now[i])
                return false;
            continue;
        }
        Text was = Expanded(before[i], editedBefore, StartLineText(step), start.lineLength);
        uint8_t edit[MaxLineBytes];
        const int editLength =
            ColumnsToStored(CurrentLine.text, CurrentLine.length, edit, MaxLineBytes);
        Text is = Expanded(now[i], editedNow, edit, editLength);
        // An edit stored since loses its trailing blanks on the way.
        if (editedBefore && !editedNow && IsOn(Settings.StripTrailingSpaces)) {
            was = WithoutTrailingBlanks(was);
            is = WithoutTrailingBlanks(is);
        }
        if (was != is)
            return false;
    }
    return true;
}
