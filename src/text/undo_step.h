// One undo step: the records of the line changes one command made, in the
// order it made them, and where the cursor, the block and the CurrentLine
// stood before it.
//
// A record names lines by number and keeps the old bytes of what it changed,
// so applying the records backwards, last first, gives back the text as it
// was. A replaced line keeps only the part that changed: the old line is its
// text now with that part put back between the ends both share. Records of
// neighbouring lines run together, so a replace-all over a million lines is
// one record of a few bytes a line.
#pragma once

#include "text/line_node.h"
#include "text/undo_memory.h"

#include <cstdint>

enum UndoRecordKind : uint8_t {
    LinesInserted, // `count` new lines from `line` on; no entries
    LinesDeleted,  // `count` lines taken out at `line`, one after the other; an entry each
    LinesReplaced, // `count` lines that had other text; an entry each, lines all up or all down
};

struct UndoRecord {
    uint8_t kind;       // UndoRecordKind
    int8_t direction;   // LinesReplaced: +1 each entry below the last, -1 above, 0 one entry
    int32_t line;       // LinesReplaced: the line before the first entry's step; else the first
    int32_t last;       // LinesReplaced: the line of the last entry
    int32_t count;      // lines
    uint64_t entries;   // offset of the first entry in the step's payload
    uint64_t lastEntry; // LinesReplaced: offset of the last entry
};

// One entry as read back: a deleted line's text, or what a replaced line
// had between the ends its old and its new text share.
struct UndoEntry {
    int32_t line;
    const uint8_t* text;
    int length;
    int prefix; // LinesReplaced: bytes at the start both texts share
    int suffix; // LinesReplaced: bytes at the end both share
};

// The old text of a replaced line, made from its text now into `out`
// (MaxLineBytes bytes); its length, or -1 when the text now is too short
// for the ends the entry names.
int OldText(const UndoEntry& entry, const uint8_t* now, int nowLength, uint8_t* out);

// Where the cursor and the block stood, and the CurrentLine while it held
// an edit not yet stored in its node (its text is the first bytes of the
// step's payload).
struct CursorPlace {
    int32_t line;
    int col;
    int screenCol;
    int scrollOffset;
    int row;
};
struct MarkPlace {
    uint32_t bufferId; // 0: no block
    int32_t beginLine, endLine, anchorLine;
    int beginCol, endCol, anchorCol;
    uint8_t kind;
};
struct StepStart {
    CursorPlace cursor;
    MarkPlace marks;
    bool lineDirty;
    int lineLength; // bytes of CurrentLine text at the payload's start; 0 when clean
    bool modified;  // the buffer's Modified flag
};

struct UndoStep {
    HistoryBytes records; // UndoRecord array
    HistoryBytes payload; // the start's line text, then the records' entries
    StepStart start{};
    uint64_t appliedTo = 0; // the state the text is in when this step is applied
    uint64_t leadsTo = 0;   // the state applying it brings
    uint64_t age = 0;       // order of making, for dropping the oldest first
    bool abandoned = false; // a record could not be kept: the step stands for nothing
};

// ---- making records: false when the memory for them cannot be had

// The step starts as `start` with the CurrentLine text `line` (dirty only).
bool BeginStep(UndoStep& step, const StepStart& start, const uint8_t* line);
bool NoteInserted(UndoStep& step, int32_t line);
bool NoteDeleted(UndoStep& step, int32_t line, const uint8_t* text, int length);
// Line L had `old` and gets `now` (nullptr when the new text is not known
// yet: the whole old text is kept).
bool NoteReplaced(UndoStep& step, int32_t line, const uint8_t* old, int oldLength,
                  const uint8_t* now, int nowLength);
// Appends `later`'s records after `step`'s, as if they had been made in it.
bool AppendStep(UndoStep& step, const UndoStep& later);

// ---- reading them

int RecordCount(const UndoStep& step);
UndoRecord& RecordAt(const UndoStep& step, int index);
const uint8_t* StartLineText(const UndoStep& step);

// The entries of one record in order, with the line each one names.
struct EntryReader {
    const UndoRecord* record;
    const uint8_t* at;
    int32_t line; // of the entry last read
    int done;     // entries read so far

    EntryReader(const UndoStep& step, const UndoRecord& record);
    // False past the last entry; LinesInserted has none.
    bool Next(UndoEntry& entry);
    // Where the next entry starts, in payload bytes.
    uint64_t Offset(const UndoStep& step) const;
};
