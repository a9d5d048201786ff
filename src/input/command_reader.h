// The command reader: the one place where keys become commands.
//
// Everything that waits for a key calls GetCommand with the mode that suits
// it, so that a macro drives prompts, menus and questions exactly as typed
// keys do. The result is a CommandId; CurrentEvent describes the event.
#pragma once

#include "base/command_id.h"
#include "base/key_event.h"

#include <cstdint>

enum ReaderMode : int {
    CommandMode = 0,   // the main loop: prefix keys and Literal show their prompts
    PromptMode = 1,    // the prompt line: no status-line prompts
    MessageMode = 2,   // questions, menus, pick lists, error boxes
    SecondKeyMode = 3, // the second key of a prefix sequence
    AnyKeyMode = 4,    // help, the ASCII chart, the user screen: prefixes come back as 127
};

// Characters queued for typing; they come out as InsertChar before any key.
constexpr int StuffedCapacity = 78;
extern char StuffedChars[StuffedCapacity];
extern int StuffedCount;
extern int StuffedPos;

// The macro-record key starts or ends a recording wherever it is pressed;
// what that asks the user lives with the macro commands above the reader, so
// start-up hands it down. Null: the key does nothing.
extern int16_t (*MacroRecordCommand)();

void InitCommandReader();

// Queues at most 78 characters of text for typing.
void StuffText(const char* text, int length);

// The column character InsertChar types for the event: under cp437 its
// `ch`; under utf8 its `text`, or else the character `ch` shows as a code
// page 437 code (a control code below 20h stays the byte it is).
TextChar TypedChar(const KeyEvent& event);

// Reads one key and looks up its command; fills CurrentEvent and returns
// the key's KeyIndex.
KeyIndex ReadKeyCommand(int mode);

// The next command, from a pending event, the queued characters or the keys.
CommandId GetCommand(int mode);
