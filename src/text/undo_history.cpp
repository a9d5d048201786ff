// The histories, the recording of changes into the step each file is
// making, and the grouping of steps around commands.
#include "text/undo_history.h"

#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/undo_recording.h"
#include "text/undo_store.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

std::deque<UndoHistory> AllHistories;
UndoHistory* Cached = nullptr; // the one HistoryOf found last
uint64_t LastStateNumber = 0;
uint64_t LastStepAge = 0;
bool Shortened = false;

// ---- where each buffer stood as the command began

struct CommandStart {
    uint32_t bufferId;
    StepStart start;
    uint8_t line[MaxLineBytes];
};

// The buffers that were current during the command. A command that visits
// more files than this has the rest start where it first changes them.
constexpr int MaxStarts = 8;
CommandStart Starts[MaxStarts];
int StartCount = 0;
bool Begun = false; // between BeginChangeStep and EndChangeStep
StepKind BegunKind = StepKind::Command;

// The step a typing or pasting command left on top of its file's history,
// which the next command of the same kind may go on in.
uint32_t GoOnBuffer = 0;
StepKind GoOnKind = StepKind::Command;

const CommandStart* StartOf(uint32_t bufferId)
{
    for (int i = 0; i < StartCount; ++i) {
        if (Starts[i].bufferId == bufferId)
            return &Starts[i];
    }
    return nullptr;
}

void NoteStartOfCurrentBuffer()
{
    if (StartCount == MaxStarts || StartOf(CurrentBuffer.id) != nullptr)
        return;
    CommandStart& start = Starts[StartCount++];
    start.bufferId = CurrentBuffer.id;
    start.start = LiveStart(start.line);
}

// The CurrentLine is as it was when the command found it.
bool LineAsAtStart(const CommandStart& start)
{
    const StepStart& at = start.start;
    if (!at.lineDirty || at.cursor.line != CurrentBuffer.currentLineNumber)
        return false;
    const StoredPiece now = StoredFormOf(CurrentLine.text, CurrentLine.length);
    return at.lineLength == now.length &&
           std::memcmp(start.line, now.text, size_t(now.length)) == 0;
}

// ---- the step being made

UndoStep* OpenStep(UndoHistory& history)
{
    if (history.isOpen)
        return history.open.abandoned ? nullptr : &history.open;
    history.open = UndoStep{};
    history.isOpen = true;
    history.continued = false;
    bool begun;
    if (const CommandStart* start = StartOf(history.bufferId)) {
        begun = BeginStep(history.open, start->start, start->line);
    } else {
        // Outside a command (a test, a benchmark) the step starts here; an
        // edit the CurrentLine holds belongs to it, and its line's old text
        // is in the record being made.
        uint8_t line[MaxLineBytes];
        StepStart live = LiveStart(line);
        live.lineDirty = false;
        begun = BeginStep(history.open, live, line);
    }
    if (!begun) {
        AbandonOpenStep(history);
        return nullptr;
    }
    NoteDiskState(history, history.open.start.modified, history.open.start.lineDirty);
    return &history.open;
}

// The open step becomes the last undo step, joins the one before it, or
// goes; true when it is the last undo step now.
bool FinishStep(UndoHistory& history, bool lineChanged)
{
    history.isOpen = false;
    UndoStep step = std::move(history.open);
    if (step.abandoned) {
        history.currentState = NewStateNumber();
        history.seenUnmodified = false;
        return false;
    }
    // Stored text changed: unmodified from here on means saved again.
    if (RecordCount(step) != 0)
        history.seenUnmodified = false;
    const bool changed = RecordCount(step) != 0 || lineChanged;
    if (history.continued) {
        if (changed)
            step.appliedTo = history.currentState = NewStateNumber();
        history.undo.push_back(std::move(step));
        return true;
    }
    if (!changed)
        return false;
    // A command that only stored what the CurrentLine already showed, or
    // that took back its own changes, is no step of its own. With no step
    // before it, it still is one (its bytes may differ: a tab stored as
    // blanks), but it drops nothing that could be redone.
    const bool seenAsNothing = ChangesNothing(step);
    if (seenAsNothing && !history.undo.empty() && AppendStep(history.undo.back(), step))
        return false;
    if (!seenAsNothing)
        history.redo.clear();
    step.leadsTo = history.currentState;
    step.appliedTo = history.currentState = NewStateNumber();
    step.age = NewStepAge();
    history.undo.push_back(std::move(step));
    while (history.undo.size() > Settings.UndoLevels)
        history.undo.pop_front();
    return true;
}

// A buffer without changes stands as it was read or last saved.
void NoteSavedStates()
{
    ForEachHistory([](UndoHistory& history) {
        const bool current = history.bufferId == CurrentBuffer.id;
        NoteDiskState(history, BufferAt(history.record).Modified != 0, current && LineDirty);
    });
}

// Few states are ever seen unmodified between two saves; the oldest of
// them go past this many.
constexpr size_t MaxSavedStates = 16;

// A typing or pasting command may go on in the step the one before left.
void GoOnInLastStep(StepKind kind)
{
    const bool goesOn =
        kind != StepKind::Command && GoOnBuffer == CurrentBuffer.id && GoOnKind == kind;
    GoOnBuffer = 0;
    if (!goesOn)
        return;
    UndoHistory* history = HistoryOf(CurrentBuffer.id, false);
    if (history == nullptr || history->isOpen || history->undo.empty())
        return;
    // Typing goes on only on the line it started on.
    if (kind == StepKind::Typing &&
        history->undo.back().start.cursor.line != CurrentBuffer.currentLineNumber)
        return;
    history->open = std::move(history->undo.back());
    history->undo.pop_back();
    history->isOpen = true;
    history->continued = true;
}

void ForgetAll()
{
    AllHistories.clear();
    Cached = nullptr;
    StartCount = 0;
    Begun = false;
    GoOnBuffer = 0;
}

} // namespace

// ---- the list -------------------------------------------------------------------

std::deque<UndoHistory>& Histories()
{
    return AllHistories;
}

namespace {

UndoHistory* FindHistory(uint32_t bufferId, bool make)
{
    for (UndoHistory& history : AllHistories) {
        if (history.bufferId == bufferId)
            return Cached = &history;
    }
    if (!make)
        return nullptr;
    AllHistories.emplace_back();
    UndoHistory& history = AllHistories.back();
    history.bufferId = bufferId;
    history.record = CurrentBufferRecord;
    history.currentState = NewStateNumber();
    return Cached = &history;
}

} // namespace

// Every recorded line asks for its history: the one asked for last is found
// without a call.
UndoHistory* HistoryOf(uint32_t bufferId, bool make)
{
    if (Cached != nullptr && Cached->bufferId == bufferId)
        return Cached;
    return FindHistory(bufferId, make);
}

void NoteDiskState(UndoHistory& history, bool modified, bool lineDirty)
{
    if (modified) {
        history.seenUnmodified = false;
        return;
    }
    // An edit still in the CurrentLine says nothing about the disk.
    if (lineDirty)
        return;
    // Unmodified after a stored change: the disk has changed too (a save).
    if (!history.seenUnmodified)
        history.savedStates.clear();
    history.seenUnmodified = true;
    if (AsOnDisk(history))
        return;
    if (history.savedStates.size() == MaxSavedStates)
        history.savedStates.erase(history.savedStates.begin());
    history.savedStates.push_back(history.currentState);
}

bool AsOnDisk(const UndoHistory& history)
{
    return std::find(history.savedStates.begin(), history.savedStates.end(),
                     history.currentState) != history.savedStates.end();
}

UndoHistory& CurrentHistory()
{
    return *HistoryOf(CurrentBuffer.id, true);
}

uint64_t NewStateNumber()
{
    return ++LastStateNumber;
}

uint64_t NewStepAge()
{
    return ++LastStepAge;
}

void InitUndoHistory()
{
    ForgetAll();
    Shortened = false;
}

void DropHistory(uint32_t bufferId)
{
    Cached = nullptr;
    std::erase_if(AllHistories,
                  [bufferId](const UndoHistory& history) { return history.bufferId == bufferId; });
    if (GoOnBuffer == bufferId)
        GoOnBuffer = 0;
}

// ---- dropping for memory -------------------------------------------------------

namespace {

bool Owns(const UndoStep& step, const HistoryBytes* bytes)
{
    return &step.records == bytes || &step.payload == bytes;
}

// The history whose end of `stack` holds the oldest step not owning `keep`.
UndoHistory* OldestAt(std::deque<UndoStep> UndoHistory::*stack, const HistoryBytes* keep)
{
    UndoHistory* oldest = nullptr;
    for (UndoHistory& history : AllHistories) {
        const std::deque<UndoStep>& steps = history.*stack;
        if (steps.empty() || Owns(steps.front(), keep))
            continue;
        if (oldest == nullptr || steps.front().age < (oldest->*stack).front().age)
            oldest = &history;
    }
    return oldest;
}

} // namespace

bool DropOldestStep(const HistoryBytes* keep)
{
    // Undo steps first, oldest first; then what was undone, the step that
    // would be redone last first.
    for (auto stack : {&UndoHistory::undo, &UndoHistory::redo}) {
        if (UndoHistory* history = OldestAt(stack, keep)) {
            (history->*stack).pop_front();
            Shortened = true;
            return true;
        }
    }
    return false;
}

void AbandonOpenStep(UndoHistory& history)
{
    history.open.records = HistoryBytes{};
    history.open.payload = HistoryBytes{};
    history.open.abandoned = true;
    // Without the inverse of an undo only the redo is lost; without a
    // change's record nothing before it can be undone.
    if (!history.applying) {
        history.undo.clear();
        history.redo.clear();
    }
    Shortened = true;
}

bool TakeHistoryShortened()
{
    return std::exchange(Shortened, false);
}

// ---- recording -------------------------------------------------------------------

void RecordInsertedLine(int32_t line)
{
    UndoHistory& history = CurrentHistory();
    if (UndoStep* step = OpenStep(history); step != nullptr && !NoteInserted(*step, line))
        AbandonOpenStep(history);
}

void RecordDeletedLine(int32_t line, const uint8_t* text, int length)
{
    UndoHistory& history = CurrentHistory();
    if (UndoStep* step = OpenStep(history);
        step != nullptr && !NoteDeleted(*step, line, text, length))
        AbandonOpenStep(history);
}

void RecordReplacedLine(int32_t line, const uint8_t* old, int oldLength, const uint8_t* now,
                        int nowLength)
{
    UndoHistory& history = CurrentHistory();
    if (UndoStep* step = OpenStep(history);
        step != nullptr && !NoteReplaced(*step, line, old, oldLength, now, nowLength))
        AbandonOpenStep(history);
}

void RecordBufferBecameCurrent()
{
    if (Begun && UndoRecording())
        NoteStartOfCurrentBuffer();
}

// ---- grouping --------------------------------------------------------------------

void BeginChangeStep(StepKind kind)
{
    if (!UndoOn() || Begun)
        return;
    Begun = true;
    BegunKind = kind;
    StartCount = 0;
    if (CurrentBufferRecord == NullAddr || !UndoRecording()) {
        GoOnBuffer = 0;
        return;
    }
    NoteStartOfCurrentBuffer();
    GoOnInLastStep(kind);
}

void EndChangeStep()
{
    if (!UndoOn()) {
        if (!AllHistories.empty())
            ForgetAll();
        Begun = false;
        return;
    }
    // An edit of the CurrentLine alone records nothing until the line is
    // stored, and nor does an edit dropped unstored (UndoCursorline): both
    // are seen here, against the line as the command found it.
    bool lineChanged = false;
    const CommandStart* start = StartOf(CurrentBuffer.id);
    if (CurrentBufferRecord != NullAddr && UndoRecording() && start != nullptr) {
        lineChanged = LineDirty ? !LineAsAtStart(*start) : start->start.lineDirty;
        if (lineChanged)
            OpenStep(CurrentHistory());
    }
    bool currentOnTop = false;
    ForEachHistory([&](UndoHistory& history) {
        if (!history.isOpen)
            return;
        const bool current = history.bufferId == CurrentBuffer.id;
        const bool onTop = FinishStep(history, current && lineChanged);
        currentOnTop = currentOnTop || (current && onTop);
    });
    GoOnBuffer = currentOnTop && BegunKind != StepKind::Command ? CurrentBuffer.id : 0;
    GoOnKind = BegunKind;
    StartCount = 0;
    Begun = false;
    NoteSavedStates();
}

// ---- undo and redo -----------------------------------------------------------------

namespace {

// Applies the last step of `from` to the current buffer; its inverse goes
// on `to`.
UndoResult ApplyLast(UndoHistory& history, std::deque<UndoStep>& from, std::deque<UndoStep>& to)
{
    NoteDiskState(history, CurrentBuffer.Modified != 0, LineDirty);
    UndoStep step = std::move(from.back());
    from.pop_back();

    // The inverse is recorded as the step is applied, through the same
    // primitives; it starts where the user stands now.
    uint8_t line[MaxLineBytes];
    const StepStart live = LiveStart(line);
    history.open = UndoStep{};
    history.isOpen = true;
    history.continued = false;
    history.applying = true;
    if (!BeginStep(history.open, live, line))
        AbandonOpenStep(history);
    LineDirty = false;
    const bool complete = ApplyBackwards(step);
    history.applying = false;
    history.isOpen = false;
    UndoStep inverse = std::move(history.open);

    // A step stopped before its first line changes nothing and stays whole.
    if (!complete && RecordCount(inverse) == 0 && !inverse.abandoned) {
        from.push_back(std::move(step));
        LoadLine();
        CurrentBuffer.Modified = !AsOnDisk(history);
        return UndoResult::Incomplete;
    }
    const uint64_t reached = complete ? step.leadsTo : NewStateNumber();
    inverse.appliedTo = reached;
    inverse.leadsTo = step.appliedTo;
    inverse.age = NewStepAge();
    history.currentState = reached;
    if (complete) {
        RestoreStart(step);
    } else {
        step.appliedTo = reached;
        from.push_back(std::move(step));
        LoadLine();
    }
    if (inverse.abandoned) {
        to.clear();
        Shortened = true;
    } else {
        to.push_back(std::move(inverse));
    }
    while (history.undo.size() > Settings.UndoLevels)
        history.undo.pop_front();
    CurrentBuffer.Modified = !AsOnDisk(history);
    // What the undo left is as good as seen: a change the editor flags
    // from here on is a change from it.
    history.seenUnmodified = !CurrentBuffer.Modified;
    return complete ? UndoResult::Done : UndoResult::Incomplete;
}

// Undo and redo end the step of what came before them and start a new one
// for what follows (in a macro).
template <class Apply> UndoResult BetweenSteps(Apply apply)
{
    if (CurrentBufferRecord == NullAddr || !UndoRecording())
        return UndoResult::Nothing;
    const bool begun = Begun;
    EndChangeStep();
    const UndoResult result = apply();
    if (begun)
        BeginChangeStep(StepKind::Command);
    return result;
}

} // namespace

UndoResult UndoChange()
{
    return BetweenSteps([] {
        UndoHistory* history = HistoryOf(CurrentBuffer.id, false);
        if (history == nullptr || history->undo.empty())
            return UndoResult::Nothing;
        return ApplyLast(*history, history->undo, history->redo);
    });
}

UndoResult RedoChange()
{
    return BetweenSteps([] {
        UndoHistory* history = HistoryOf(CurrentBuffer.id, false);
        if (history == nullptr || history->redo.empty())
            return UndoResult::Nothing;
        return ApplyLast(*history, history->redo, history->undo);
    });
}
