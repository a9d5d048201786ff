// The key tables: which command each key runs, the two-key prefix sequences,
// the special keys and the keys a prompt always understands.
//
// Macro files store KeyIndex values and macros store CommandIds, so every
// value here is fixed. The default tables are data in the order they are
// documented, each key written by its name; the live KeyMap and PrefixTable
// start as copies of them.
#pragma once

#include "base/command_id.h"
#include "base/key_event.h"
#include "platform/key_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// ---- Keys by name, at compile time
//
// The tables name their keys as key scripts do (key_names.h). A name that
// is no key, or no key the table can hold, stops the compile: the call to
// NoSuchKey below is not a constant expression.

void NoSuchKey();

// The (character, scan code) pair of a named key.
consteval KeyCode KeyPair(std::string_view name)
{
    int code = KeyCodeOfName(name);
    if (code < 0)
        NoSuchKey();
    return KeyCode(code);
}

// ---- Special keys: KeyIndex 288..303 in this order

constexpr KeyIndex FirstSpecialIndex = 288;
constexpr int SpecialKeyCount = 16;
// clang-format off
constexpr KeyCode SpecialKeyTable[SpecialKeyCount] = {
    KeyPair("BkSp"),
    KeyPair("Tab"),
    KeyPair("Ctrl-Enter"),
    KeyPair("Enter"),
    KeyPair("Esc"),
    KeyPair("GreyStar"),
    KeyPair("GreyPlus"),
    KeyPair("GreyMinus"),
    KeyPair("PadDot"),
    KeyPair("/"),
    KeyPair("Pad0"),
    KeyPair("`"),
    KeyPair("~"),
    KeyPair("Ctrl-BkSp"),
    KeyPair("GreyEnter"),
    KeyPair("Ctrl-GreyEnter"),
};
// clang-format on

// The KeyIndex of a pair, before the literal scan code setting has its say:
// an extended key by its scan code, then the special keys, then the control
// characters; PlainCharIndex for any other character.
constexpr KeyIndex KeyIndexOfPair(KeyCode pair)
{
    if (KeyChar(pair) == 0)
        return KeyScan(pair);
    for (int p = 0; p < SpecialKeyCount; ++p)
        if (SpecialKeyTable[p] == pair)
            return KeyIndex(FirstSpecialIndex + p);
    if (KeyChar(pair) < 32)
        return KeyIndex(KeyChar(pair) + 255);
    return PlainCharIndex;
}

// ---- Keys whose command is fixed in every mode but command mode

struct FixedKey {
    KeyCode key;
    CommandId command;

    consteval FixedKey(std::string_view name, CommandId command)
        : key(KeyPair(name)), command(command)
    {
    }
};

// clang-format off
constexpr FixedKey PromptKeyTable[] = {
    {"Left",      CommandId::CursorLeft},
    {"Right",     CommandId::CursorRight},
    {"Up",        CommandId::CursorUp},
    {"Down",      CommandId::CursorDown},
    {"Esc",       CommandId::Escape},
    {"Enter",     CommandId::Return},
    {"GreyEnter", CommandId::Return},
};
// clang-format on

// ---- The key map: one CommandId per KeyIndex 0..303

constexpr int KeyMapSize = 304;

// The KeyIndex of a key by name, for the key map: one it has an entry for.
consteval KeyIndex Key(std::string_view name)
{
    KeyIndex index = KeyIndexOfPair(KeyPair(name));
    if (index >= KeyMapSize)
        NoSuchKey();
    return index;
}

struct KeyBinding {
    KeyIndex key;
    CommandId command;

    consteval KeyBinding(std::string_view name, CommandId command)
        : key(Key(name)), command(command)
    {
    }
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

// A two-key sequence by name: "Ctrl-K B" is Ctrl-K followed by B. The
// reader takes a letter as the second key with or without Ctrl, so a letter
// names its control character.
struct KeySequence {
    KeyIndex first, second;
};

consteval KeySequence Sequence(std::string_view name)
{
    size_t space = name.find(' ');
    if (space == std::string_view::npos)
        NoSuchKey();
    KeyCode second = KeyPair(name.substr(space + 1));
    uint8_t letter = uint8_t(LowerAscii(char(KeyChar(second))));
    if (letter >= 'a' && letter <= 'z')
        second = MakeKeyCode(uint8_t(letter - 0x60), KeyScan(second));
    KeyIndex secondIndex = KeyIndexOfPair(second);
    if (secondIndex >= KeyMapSize)
        NoSuchKey();
    return {Key(name.substr(0, space)), secondIndex};
}

struct PrefixPair {
    KeyIndex first; // the prefix key the pair belongs to
    KeyIndex second;
    CommandId command;

    consteval PrefixPair(std::string_view sequence, CommandId command)
        : first(Sequence(sequence).first), second(Sequence(sequence).second), command(command)
    {
    }
};

struct PrefixGroup {
    KeyIndex first;
    const PrefixPair* pairs;
    int count;
};

void PrefixGroupMixesFirstKeys();

// The group of pairs that all follow one prefix key; pairs of two prefix
// keys in one group stop the compile.
template <size_t N> consteval PrefixGroup GroupOf(const PrefixPair (&pairs)[N])
{
    for (const PrefixPair& pair : pairs)
        if (pair.first != pairs[0].first)
            PrefixGroupMixesFirstKeys();
    return {pairs[0].first, pairs, int(N)};
}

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
