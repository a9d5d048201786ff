#include "text/undo_step.h"

#include <algorithm>
#include <bit>
#include <cstring>

// An entry of LinesDeleted is its text's length and its text. An entry of
// LinesReplaced is the distance from the line of the entry before, the
// lengths of the ends the old and the new text share, and the length and
// bytes of what lay between them in the old. The numbers are written seven
// bits a byte, the distance zigzagged for its sign: "fox" replaced by "cat"
// in the middle of a line next to the last one costs 7 bytes.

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
    const UndoRecord record{kind, 0, line, line, 0, step.payload.size, step.payload.size};
    return AppendHistoryBytes(step.records, &record, sizeof record);
}

// Entries go at the payload's end, which is the end of the last record.
bool AddDeletedEntry(UndoStep& step, const uint8_t* text, int length)
{
    if (!ReserveHistoryBytes(step.payload, size_t(MaxNumberBytes + length)))
        return false;
    uint8_t* out = step.payload.data + step.payload.size;
    const int n = PutNumber(out, uint32_t(length));
    if (length > 0)
        std::memcpy(out + n, text, size_t(length));
    step.payload.size += size_t(n + length);
    return true;
}

// What the old text has between the ends it shares with the new.
struct Change {
    int prefix;
    int suffix;
    const uint8_t* middle;
    int length;
};

// Every replaced line is compared, so eight bytes at a time: the first
// differing byte is the lowest one of the words' difference, or (from the
// end) the highest.
static_assert(std::endian::native == std::endian::little);

uint64_t Word(const uint8_t* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

int SharedStart(const uint8_t* a, const uint8_t* b, int limit)
{
    int n = 0;
    for (; n + 8 <= limit; n += 8) {
        if (const uint64_t differ = Word(a + n) ^ Word(b + n))
            return n + std::countr_zero(differ) / 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

int SharedEnd(const uint8_t* aEnd, const uint8_t* bEnd, int limit)
{
    int n = 0;
    for (; n + 8 <= limit; n += 8) {
        if (const uint64_t differ = Word(aEnd - n - 8) ^ Word(bEnd - n - 8))
            return n + std::countl_zero(differ) / 8;
    }
    while (n < limit && aEnd[-1 - n] == bEnd[-1 - n])
        ++n;
    return n;
}

// ChangeOf, CopyShort and AddReplacedEntry run for every line a replace-all
// changes: inlined where they are used, they cost no call.
[[gnu::always_inline]] inline Change ChangeOf(const uint8_t* old, int oldLength, const uint8_t* now,
                                              int nowLength)
{
    if (now == nullptr)
        return {0, 0, old, oldLength};
    const int shorter = std::min(oldLength, nowLength);
    const int prefix = SharedStart(old, now, shorter);
    const int suffix = SharedEnd(old + oldLength, now + nowLength, shorter - prefix);
    return {prefix, suffix, old + prefix, oldLength - prefix - suffix};
}

// A change is mostly a word or two: copied without a call.
[[gnu::always_inline]] inline void CopyShort(uint8_t* out, const uint8_t* from, int length)
{
    if (length > 16) {
        std::memcpy(out, from, size_t(length));
    } else if (length >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + length - 8, from + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + length - 4, from + length - 4, 4);
    } else if (length > 0) {
        out[0] = from[0];
        out[length / 2] = from[length / 2];
        out[length - 1] = from[length - 1];
    }
}

[[gnu::always_inline]] inline bool AddReplacedEntry(UndoStep& step, int32_t distance,
                                                    const Change& change)
{
    if (!ReserveHistoryBytes(step.payload, size_t(4 * MaxNumberBytes + change.length)))
        return false;
    uint8_t* out = step.payload.data + step.payload.size;
    const uint32_t numbers[4] = {Zigzag(distance), uint32_t(change.prefix), uint32_t(change.suffix),
                                 uint32_t(change.length)};
    int n = 0;
    // Lines next to each other, shorter than 128 bytes: a byte a number.
    if ((numbers[0] | numbers[1] | numbers[2] | numbers[3]) < 0x80) {
        for (const uint32_t number : numbers)
            out[n++] = uint8_t(number);
    } else {
        for (const uint32_t number : numbers)
            n += PutNumber(out + n, number);
    }
    CopyShort(out + n, change.middle, change.length);
    step.payload.size += size_t(n + change.length);
    return true;
}

// The fields of a LinesReplaced entry after its distance.
void ReadChange(const uint8_t*& at, UndoEntry& entry)
{
    entry.prefix = int(GetNumber(at));
    entry.suffix = int(GetNumber(at));
    entry.length = int(GetNumber(at));
    entry.text = at;
    at += entry.length;
}

// The line of the last entry gets other text again: the entry now names the
// text the line had before both changes, against the newest.
bool RewriteLastEntry(UndoStep& step, const UndoRecord& record, const uint8_t* old, int oldLength,
                      const uint8_t* now, int nowLength)
{
    const uint8_t* at = step.payload.data + record.lastEntry;
    const int32_t distance = Unzigzag(GetNumber(at));
    UndoEntry entry{record.last, nullptr, 0, 0, 0};
    ReadChange(at, entry);
    uint8_t first[MaxLineBytes];
    const int firstLength = OldText(entry, old, oldLength, first);
    if (firstLength < 0)
        return false;
    const size_t entryEnd = step.payload.size;
    step.payload.size = record.lastEntry;
    if (AddReplacedEntry(step, distance, ChangeOf(first, firstLength, now, nowLength)))
        return true;
    step.payload.size = entryEnd;
    return false;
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
    if (!AddDeletedEntry(step, text, length)) {
        if (!runsOn)
            step.records.size -= sizeof(UndoRecord);
        return false;
    }
    ++LastRecord(step)->count;
    return true;
}

bool NoteReplaced(UndoStep& step, int32_t line, const uint8_t* old, int oldLength,
                  const uint8_t* now, int nowLength)
{
    UndoRecord* record = LastRecord(step);
    // A line this step inserted needs nothing: undone, it goes.
    if (InInsertedRun(record, line))
        return true;
    const bool replacing = record != nullptr && record->kind == LinesReplaced;
    if (replacing && line == record->last)
        return RewriteLastEntry(step, *record, old, oldLength, now, nowLength);
    const int8_t direction = replacing && line > record->last ? 1 : -1;
    const bool runsOn = replacing && (record->direction == 0 || record->direction == direction);
    if (!runsOn) {
        if (!AddRecord(step, LinesReplaced, line))
            return false;
        record = LastRecord(step);
    }
    const uint64_t at = step.payload.size;
    if (!AddReplacedEntry(step, line - record->last, ChangeOf(old, oldLength, now, nowLength))) {
        if (!runsOn)
            step.records.size -= sizeof(UndoRecord);
        return false;
    }
    if (runsOn) {
        record->direction = direction;
        record->last = line;
        record->lastEntry = at;
    }
    ++record->count;
    return true;
}

int OldText(const UndoEntry& entry, const uint8_t* now, int nowLength, uint8_t* out)
{
    const int length = entry.prefix + entry.length + entry.suffix;
    if (entry.prefix + entry.suffix > nowLength || length > MaxLineBytes)
        return -1;
    if (entry.prefix > 0)
        std::memcpy(out, now, size_t(entry.prefix));
    if (entry.length > 0)
        std::memcpy(out + entry.prefix, entry.text, size_t(entry.length));
    if (entry.suffix > 0)
        std::memcpy(out + entry.prefix + entry.length, now + nowLength - entry.suffix,
                    size_t(entry.suffix));
    return length;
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
        record.lastEntry += shift;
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

bool EntryReader::Next(UndoEntry& entry)
{
    if (record->kind == LinesInserted || done == record->count)
        return false;
    if (record->kind == LinesReplaced) {
        line += Unzigzag(GetNumber(at));
        ReadChange(at, entry);
    } else {
        line = record->line + done;
        entry.prefix = 0;
        entry.suffix = 0;
        entry.length = int(GetNumber(at));
        entry.text = at;
        at += entry.length;
    }
    entry.line = line;
    ++done;
    return true;
}

uint64_t EntryReader::Offset(const UndoStep& step) const
{
    return uint64_t(at - step.payload.data);
}
