// The histories of all files, for the parts of the undo machinery: each
// file's undo and redo steps, the step its current command is making, and
// the numbers that tell which state of the text is the one on disk.
#pragma once

#include "text/pool_address.h"
#include "text/undo_step.h"

#include <cstdint>
#include <deque>
#include <vector>

struct UndoHistory {
    uint32_t bufferId;
    PoolAddr record;           // the buffer's ring record, for its Modified flag
    std::deque<UndoStep> undo; // oldest first
    std::deque<UndoStep> redo; // the next one to redo last
    UndoStep open;             // the step being made; meaningful while isOpen
    bool isOpen = false;
    bool continued = false;    // open holds the undo stack's last step, going on
    bool applying = false;     // open is the inverse of a step being applied
    uint64_t currentState = 0; // the text as it is now
    // The states whose text is the file's on disk: each one the buffer was
    // seen unmodified in since the disk last changed (read or saved).
    std::vector<uint64_t> savedStates;
    bool seenUnmodified = false; // at the last look, with no stored change since
};

// The buffer was looked at in its current state: its Modified flag, and
// whether the CurrentLine held an edit.
void NoteDiskState(UndoHistory& history, bool modified, bool lineDirty);
// Whether the current state's text is the one on disk.
bool AsOnDisk(const UndoHistory& history);

// The history of a buffer; nullptr when it has none (and `make` is false).
UndoHistory* HistoryOf(uint32_t bufferId, bool make);
// The history of the current buffer.
UndoHistory& CurrentHistory();

// A state number never given before.
uint64_t NewStateNumber();
uint64_t NewStepAge();

// Where the cursor, the block and the CurrentLine stand now; `line` gets the
// CurrentLine's stored bytes (MaxLineBytes of room) when it is dirty.
StepStart LiveStart(uint8_t* line);
// Puts the cursor, the block and the CurrentLine back as `step` found them.
void RestoreStart(const UndoStep& step);

// Applies `step` backwards to the current buffer, recording the inverse into
// the history's open step. Stops at the first line that cannot be stored:
// `step` then keeps only what is still to do. True when it all went.
bool ApplyBackwards(UndoStep& step);

// Whether `step` changed nothing a user can see: the text before it (the
// records undone on a copy, with the CurrentLine of its start) reads as the
// text now. Only small steps are looked at; a large one counts as a change.
bool ChangesNothing(const UndoStep& step);

// Frees the oldest step of any history, except the step owning `keep`; false
// when there is none. Shows in TakeHistoryShortened.
bool DropOldestStep(const HistoryBytes* keep);
// The open step of `history` could not be kept: the history no longer
// matches the text and starts afresh.
void AbandonOpenStep(UndoHistory& history);

// ---- the list itself

std::deque<UndoHistory>& Histories();

template <class Visit> void ForEachHistory(Visit visit)
{
    for (UndoHistory& history : Histories())
        visit(history);
}
