// The user's macro table and the built-in macros.
//
// Both hold records (see macro_record.h) one after another from their start;
// every byte after the last record is FFh, so a length of FFFFh ends them.
#pragma once

#include "base/key_event.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t MacroTableSize = 2048;
constexpr size_t MacroTableReserve = 2; // the terminator that always remains
constexpr size_t BuiltinMacroTableSize = 513;

extern uint8_t MacroTable[MacroTableSize];
extern size_t MacroTableFree; // the FFh bytes after the last record

// The built-in macros of the settings block; searched after MacroTable.
extern const std::array<uint8_t, BuiltinMacroTableSize> DefaultBuiltinMacros;
extern uint8_t BuiltinMacroTable[BuiltinMacroTableSize];

// Start values: an empty user table, the default built-in macros.
void InitMacroTables();

// Empties the user table.
void ClearMacroTable();

enum MacroSource : int { UserMacro = 0, BuiltinMacro = 1, NoMacro = 2 };

// The record of key in a table of size bytes, or nullptr. A record that
// would reach past the table's end ends the walk.
const uint8_t* FindRecord(const uint8_t* table, size_t size, KeyIndex key);

// Where the macro of key is: user macros first, then the built-in ones.
// record receives the record found.
int FindMacro(KeyIndex key, const uint8_t*& record);

// Stores the finished recording of RecordBuffer under its key, replacing the
// key's old macro; returns 0 for the scrap or a full table.
int16_t StoreRecording();
