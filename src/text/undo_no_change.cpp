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
        const uint8_t* text;
        int length;
        while (reader.Next(text, length)) {
            const int32_t index = reader.line - first;
            const int32_t size = int32_t(lines.size());
            if (index < 0 || index > size || (record.kind == LinesReplaced && index == size))
                return false;
            if (record.kind == LinesDeleted)
                lines.insert(lines.begin() + index, Text(text, size_t(length)));
            else
                lines[index] = Text(text, size_t(length));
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

} // namespace

bool ChangesNothing(const UndoStep& step)
{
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
        const uint8_t* text;
        int length;
        while (reader.Next(text, length))
            range.Take(reader.line);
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
