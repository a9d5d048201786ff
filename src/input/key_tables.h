// The key tables: which command each key runs, the two-key prefix sequences,
// the special keys and the keys a prompt always understands.
//
// Macro files store KeyIndex values and macros store CommandIds, so every
// value here is fixed. The default tables are data in the order they are
// documented; the live KeyMap and PrefixTable start as copies of them.
#pragma once

#include "base/command_id.h"
#include "base/key_event.h"

#include <array>
#include <cstddef>
#include <cstdint>

// ---- Special keys: KeyIndex 288..303 in this order

constexpr KeyIndex FirstSpecialIndex = 288;
constexpr int SpecialKeyCount = 16;
constexpr KeyCode SpecialKeyTable[SpecialKeyCount] = {
    0x0E08, // Backspace
    0x0F09, // Tab
    0x1C0A, // Ctrl-Enter
    0x1C0D, // Enter
    0x011B, // Esc
    0x372A, // grey *
    0x4E2B, // grey +
    0x4A2D, // grey -
    0x532E, // keypad . (Del with NumLock on)
    0x352F, // /
    0x5230, // keypad 0 (Ins with NumLock on)
    0x2960, // grave accent
    0x297E, // ~
    0x0E7F, // Ctrl-Backspace
    0xE00D, // grey Enter
    0xE00A, // Ctrl-grey Enter
};

// ---- Keys whose command is fixed in every mode but command mode

struct FixedKey {
    KeyCode key;
    CommandId command;
};

constexpr FixedKey PromptKeyTable[] = {
    {0x4B00, CommandId::CursorLeft},  // Left
    {0x4D00, CommandId::CursorRight}, // Right
    {0x4800, CommandId::CursorUp},    // Up
    {0x5000, CommandId::CursorDown},  // Down
    {0x011B, CommandId::Escape},      // Esc
    {0x1C0D, CommandId::Return},      // Enter
    {0xE00D, CommandId::Return},      // grey Enter
};

// ---- The key map: one CommandId per KeyIndex 0..303

constexpr int KeyMapSize = 304;

struct KeyBinding {
    KeyIndex key;
    CommandId command;
};

// The default bindings; every other key is NoCommand.
extern const KeyBinding DefaultKeyBindings[];
extern const size_t DefaultKeyBindingCount;

extern CommandId KeyMap[KeyMapSize];

// ---- The prefix table, stored as bytes
//
// Groups of: 16-bit KeyIndex of the first key, 8-bit count n, then n pairs of
// (16-bit KeyIndex of the second key, 8-bit CommandId); a 16-bit 0 where the
// next group would start ends the table. 16-bit values are little-endian.

struct PrefixPair {
    KeyIndex second;
    CommandId command;
};

struct PrefixGroup {
    KeyIndex first;
    const PrefixPair* pairs;
    int count;
};

extern const PrefixGroup DefaultPrefixGroups[];
extern const size_t DefaultPrefixGroupCount;

// Bytes of the default table in its stored form, terminator included.
constexpr size_t DefaultPrefixTableSize = 164;
extern const std::array<uint8_t, DefaultPrefixTableSize> DefaultPrefixTable;

extern uint8_t PrefixTable[DefaultPrefixTableSize];

// Puts the default KeyMap and PrefixTable back.
void InitKeyTables();

// The command of a two-key sequence: the first matching group and pair of
// PrefixTable, else NoCommand. A table without its terminator ends at its
// last whole pair.
CommandId PrefixCommand(KeyIndex first, KeyIndex second);
