// Undo and redo of every change, per file, many steps deep.
//
// The text store records each change where it makes it (a line inserted,
// deleted or replaced, the CurrentLine committed); the main loop groups what
// one command recorded into one step. No command knows about undo: a new
// one is undoable as it stands.
#pragma once

#include <cstdint>

// What the command a step starts with is: typed characters on one line, or
// the keys of one paste, go on in the step of the command before.
enum class StepKind : uint8_t { Command, Typing, Paste };

// No histories at all; the text store starts with this.
void InitUndoHistory();

// ---- grouping, by the main loop

// Notes where the current buffer stands as a command starts. While a step
// is already begun (a macro playing), nothing happens.
void BeginChangeStep(StepKind kind);
// What the commands since BeginChangeStep changed becomes one step of each
// file they changed.
void EndChangeStep();
// True once after steps were dropped for memory ("Undo history shortened").
bool TakeHistoryShortened();

// ---- undo and redo of the current buffer

enum class UndoResult : uint8_t {
    Done,       // the text is as before the step (Undo) or after it (Redo)
    Nothing,    // no step to take back or to replay
    Incomplete, // a line could not be stored: what is left stays for the next try
};
UndoResult UndoChange();
UndoResult RedoChange();

// A buffer that goes takes its history with it.
void DropHistory(uint32_t bufferId);
