#include "text/undo_step.h"

#include <cstring>

// An entry is its text's length and its text; an entry of LinesReplaced
// starts with the distance from the line of the entry before. Both numbers
// are written seven bits a byte, the distance zigzagged for its sign: a
// replaced line of 60 characters next to the last one costs 62 bytes.

namespace {

constexpr int MaxNumberBytes = 5;

int PutNumber(uint8_t* out, uint32_t value)
{
    int n = 0;
    while (value >= 0x80) {
        out[n++] = uint8_t(value | 0x80);
        value >>= 7;
    }
    out[n++] = uint8_t(value);
    return n;
}

uint32_t GetNumber(const uint8_t*& at)
{
    uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t byte = *at++;
        value |= uint32_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
}

uint32_t Zigzag(int32_t value)
{
    return (uint32_t(value) << 1) ^ uint32_t(value >> 31);
}

int32_t Unzigzag(uint32_t value)
{
    return int32_t(value >> 1) ^ -int32_t(value & 1);
}

UndoRecord* LastRecord(UndoStep& step)
{
    if (step.records.size == 0)
        return nullptr;
    return reinterpret_cast<UndoRecord*>(step.records.data + step.records.size) - 1;
}

bool AddRecord(UndoStep& step, UndoRecordKind kind, int32_t line)
{
    const UndoRecord record{kind, 0, line, line, 0, step.payload.size};
    return AppendHistoryBytes(step.records, &record, sizeof record);
}

// The entry goes at the payload's end, which is the end of the last record.
bool AddEntry(UndoStep& step, bool withDistance, int32_t distance, const uint8_t* text, int length)
{
    if (!ReserveHistoryBytes(step.payload, size_t(2 * MaxNumberBytes + length)))
        return false;
    uint8_t* out = step.payload.data + step.payload.size;
    int n = withDistance ? PutNumber(out, Zigzag(distance)) : 0;
    n += PutNumber(out + n, uint32_t(length));
    if (length > 0)
        std::memcpy(out + n, text, size_t(length));
    step.payload.size += size_t(n + length);
    return true;
}

bool InInsertedRun(const UndoRecord* record, int32_t line)
{
    return record != nullptr && record->kind == LinesInserted && line >= record->line &&
           line < record->line + record->count;
}

} // namespace

bool BeginStep(UndoStep& step, const StepStart& start, const uint8_t* line)
{
    step.start = start;
    if (!start.lineDirty)
        step.start.lineLength = 0;
    return AppendHistoryBytes(step.payload, line, size_t(step.start.lineLength));
}

bool NoteInserted(UndoStep& step, int32_t line)
{
    // A line inserted inside or next to lines this step inserted keeps them
    // one run.
    UndoRecord* last = LastRecord(step);
    if (last != nullptr && last->kind == LinesInserted && line >= last->line &&
        line <= last->line + last->count) {
        ++last->count;
        return true;
    }
    if (!AddRecord(step, LinesInserted, line))
        return false;
    LastRecord(step)->count = 1;
    return true;
}

bool NoteDeleted(UndoStep& step, int32_t line, const uint8_t* text, int length)
{
    UndoRecord* last = LastRecord(step);
    // A line this step inserted goes as if it had never come.
    if (InInsertedRun(last, line)) {
        if (--last->count == 0)
            step.records.size -= sizeof(UndoRecord);
        return true;
    }
    const bool runsOn = last != nullptr && last->kind == LinesDeleted && last->line == line;
    if (!runsOn && !AddRecord(step, LinesDeleted, line))
        return false;
    if (!AddEntry(step, false, 0, text, length)) {
        if (!runsOn)
            step.records.size -= sizeof(UndoRecord);
        return false;
    }
    ++LastRecord(step)->count;
    return true;
}

bool NoteReplaced(UndoStep& step, int32_t line, const uint8_t* text, int length)
{
    UndoRecord* last = LastRecord(step);
    // A line this step inserted, or one whose older text the last record
    // already keeps, needs nothing more.
    if (InInsertedRun(last, line))
        return true;
    if (last != nullptr && last->kind == LinesReplaced) {
        if (line == last->last)
            return true;
        const int8_t direction = line > last->last ? 1 : -1;
        if (last->direction == 0 || last->direction == direction) {
            if (!AddEntry(step, true, line - last->last, text, length))
                return false;
            last->direction = direction;
            last->last = line;
            ++last->count;
            return true;
        }
    }
    if (!AddRecord(step, LinesReplaced, line))
        return false;
    if (!AddEntry(step, true, 0, text, length)) {
        step.records.size -= sizeof(UndoRecord);
        return false;
    }
    ++LastRecord(step)->count;
    return true;
}

bool AppendStep(UndoStep& step, const UndoStep& later)
{
    const size_t entriesFrom = size_t(later.start.lineLength);
    const size_t entryBytes = later.payload.size - entriesFrom;
    const size_t recordBytes = later.records.size;
    if (!ReserveHistoryBytes(step.payload, entryBytes) ||
        !ReserveHistoryBytes(step.records, recordBytes))
        return false;
    const uint64_t shift = step.payload.size - entriesFrom;
    AppendHistoryBytes(step.payload, later.payload.data + entriesFrom, entryBytes);
    for (int i = 0; i < RecordCount(later); ++i) {
        UndoRecord record = RecordAt(later, i);
        record.entries += shift;
        AppendHistoryBytes(step.records, &record, sizeof record);
    }
    return true;
}

int RecordCount(const UndoStep& step)
{
    return int(step.records.size / sizeof(UndoRecord));
}

UndoRecord& RecordAt(const UndoStep& step, int index)
{
    return reinterpret_cast<UndoRecord*>(step.records.data)[index];
}

const uint8_t* StartLineText(const UndoStep& step)
{
    return step.payload.data;
}

EntryReader::EntryReader(const UndoStep& step, const UndoRecord& record)
    : record(&record), at(step.payload.data + record.entries), line(record.line), done(0)
{
}

bool EntryReader::Next(const uint8_t*& text, int& length)
{
    if (record->kind == LinesInserted || done == record->count)
        return false;
    if (record->kind == LinesReplaced)
        line += Unzigzag(GetNumber(at));
    else
        line = record->line + done;
    length = int(GetNumber(at));
    text = at;
    at += length;
    ++done;
    return true;
}

uint64_t EntryReader::Offset(const UndoStep& step) const
{
    return uint64_t(at - step.payload.data);
}
