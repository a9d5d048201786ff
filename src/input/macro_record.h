// Macro records and the recording buffer.
//
// A record is stored exactly as macro files hold it: a 16-bit little-endian
// code length L, the 16-bit little-endian KeyIndex of its key (ScrapKey for
// the scrap), then the L code bytes. Code bytes are CommandIds; InsertChar is
// followed by its character, the three jumps by a 16-bit signed offset.
#pragma once

#include "base/command_id.h"
#include "base/key_event.h"

#include <cstddef>
#include <cstdint>

constexpr size_t MacroHeaderSize = 4;
constexpr size_t RecordCodeCapacity = 500;
constexpr size_t RecordBufferSize = MacroHeaderSize + RecordCodeCapacity;
constexpr KeyIndex ScrapKey = 32767;
constexpr uint16_t TableEndMark = 0xFFFF; // a length where a record would start ends a table

// Every recording goes here; assigned to no key, it is the scrap macro.
extern uint8_t RecordBuffer[RecordBufferSize];
// The next recorded command is the one a menu has already recorded.
extern bool SkipNextRecord;

uint16_t ReadLe16(const uint8_t* at);
void WriteLe16(uint8_t* at, uint16_t value);

// The header fields of a record.
inline uint16_t RecordLength(const uint8_t* record)
{
    return ReadLe16(record);
}
inline KeyIndex RecordKey(const uint8_t* record)
{
    return ReadLe16(record + 2);
}

// Start values: an empty scrap, nothing to skip.
void InitMacroRecord();

// Empties the recording buffer for a recording assigned to key.
void StartRecordingFor(KeyIndex key);

// Takes the scrap record read from a start-up file of size bytes; a length
// that claims more code than the file or the buffer holds is cut to it.
void TakeScrapImage(const uint8_t* image, size_t size);

// Records one command (with its character for InsertChar). A command that
// no longer fits stops the recording with "Macro too long" and returns false;
// so a recording never ends inside a command's operand. Under utf8 a
// character beyond ASCII (`text`, base/text_char.h) is recorded as one
// InsertChar for each byte of its UTF-8 form, and plays back as itself.
bool RecordCommand(CommandId command, uint8_t ch, TextChar text = 0);

// Appends code; too long: as RecordCommand.
bool RecordCode(const uint8_t* code, size_t length);

// Appends the code of a macro played while recording. One that would fill
// the recording to its 500 bytes or beyond stops it as RecordCommand does,
// and is not appended.
bool RecordPlayedMacro(const uint8_t* code, size_t length);
