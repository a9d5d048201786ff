// The PC keyboard: every key's (character, scan code) pair unmodified and
// with Shift, Ctrl and Alt, as the enhanced (101-key) keyboard service
// reports it.
//
// The one table of PC keys. Key scripts read a key's name through it, the
// terminal decoder turns what a terminal reported into a pair through it,
// and the key tables name their keys through it at compile time, so it is
// all constexpr. Where several modifiers are held the BIOS takes one
// column: Alt before Ctrl before Shift.
#pragma once

#include "base/key_event.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Modifier bits, numbered as terminals send them (xterm's parameter - 1).
constexpr uint8_t ModShift = 1;
constexpr uint8_t ModAlt = 2;
constexpr uint8_t ModCtrl = 4;

// No PC pair: the BIOS stores nothing for that key and modifiers.
constexpr KeyCode NoPair = 0;

// The keys that have a name rather than a character on their cap, in the
// order of NamedKeyRows.
enum class NamedKey : uint8_t {
    Esc,
    Backspace,
    Tab,
    Enter,
    GreyEnter,
    Space,
    Home, // the grey cursor block
    Up,
    PgUp,
    Left,
    Right,
    End,
    Down,
    PgDn,
    Ins,
    Del,
    PadHome, // the numeric keypad with NumLock off
    PadUp,
    PadPgUp,
    PadLeft,
    PadBegin, // keypad 5
    PadRight,
    PadEnd,
    PadDown,
    PadPgDn,
    PadIns,
    PadDel,
    Pad0, // keypad 0 and . with NumLock on
    PadDot,
    GreyStar,
    GreyMinus,
    GreyPlus,
    GreySlash,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    PrtSc,
};

// A key's name and its pair in each modifier column; NoPair where the BIOS
// stores nothing.
struct NamedKeyRow {
    std::string_view name;
    KeyCode plain, shift, ctrl, alt;
};

constexpr KeyCode Pair(uint8_t ch, uint8_t scan)
{
    return MakeKeyCode(ch, scan);
}

// clang-format off
inline constexpr NamedKeyRow NamedKeyRows[] = {
    //  name         plain             Shift             Ctrl              Alt
    {"Esc",       Pair(0x1B, 0x01), Pair(0x1B, 0x01), Pair(0x1B, 0x01), Pair(0x00, 0x01)},
    {"BkSp",      Pair(0x08, 0x0E), Pair(0x08, 0x0E), Pair(0x7F, 0x0E), Pair(0x00, 0x0E)},
    {"Tab",       Pair(0x09, 0x0F), Pair(0x00, 0x0F), Pair(0x00, 0x94), Pair(0x00, 0xA5)},
    {"Enter",     Pair(0x0D, 0x1C), Pair(0x0D, 0x1C), Pair(0x0A, 0x1C), Pair(0x00, 0x1C)},
    {"GreyEnter", Pair(0x0D, 0xE0), Pair(0x0D, 0xE0), Pair(0x0A, 0xE0), Pair(0x00, 0xA6)},
    {"Space",     Pair(0x20, 0x39), Pair(0x20, 0x39), Pair(0x20, 0x39), Pair(0x20, 0x39)},
    // The grey cursor block: E0h marks it apart from the keypad, and Shift
    // does not show in the pair.
    {"Home",      Pair(0xE0, 0x47), Pair(0xE0, 0x47), Pair(0x00, 0x77), Pair(0x00, 0x97)},
    {"Up",        Pair(0xE0, 0x48), Pair(0xE0, 0x48), Pair(0x00, 0x8D), Pair(0x00, 0x98)},
    {"PgUp",      Pair(0xE0, 0x49), Pair(0xE0, 0x49), Pair(0x00, 0x84), Pair(0x00, 0x99)},
    {"Left",      Pair(0xE0, 0x4B), Pair(0xE0, 0x4B), Pair(0x00, 0x73), Pair(0x00, 0x9B)},
    {"Right",     Pair(0xE0, 0x4D), Pair(0xE0, 0x4D), Pair(0x00, 0x74), Pair(0x00, 0x9D)},
    {"End",       Pair(0xE0, 0x4F), Pair(0xE0, 0x4F), Pair(0x00, 0x75), Pair(0x00, 0x9F)},
    {"Down",      Pair(0xE0, 0x50), Pair(0xE0, 0x50), Pair(0x00, 0x91), Pair(0x00, 0xA0)},
    {"PgDn",      Pair(0xE0, 0x51), Pair(0xE0, 0x51), Pair(0x00, 0x76), Pair(0x00, 0xA1)},
    {"Ins",       Pair(0xE0, 0x52), Pair(0xE0, 0x52), Pair(0x00, 0x92), Pair(0x00, 0xA2)},
    {"Del",       Pair(0xE0, 0x53), Pair(0xE0, 0x53), Pair(0x00, 0x93), Pair(0x00, 0xA3)},
    // The keypad with NumLock off: Shift types the digit; Alt starts the
    // BIOS's Alt-numeric entry, which gives no key of its own.
    {"PadHome",   Pair(0x00, 0x47), Pair('7', 0x47),  Pair(0x00, 0x77), NoPair},
    {"PadUp",     Pair(0x00, 0x48), Pair('8', 0x48),  Pair(0x00, 0x8D), NoPair},
    {"PadPgUp",   Pair(0x00, 0x49), Pair('9', 0x49),  Pair(0x00, 0x84), NoPair},
    {"PadLeft",   Pair(0x00, 0x4B), Pair('4', 0x4B),  Pair(0x00, 0x73), NoPair},
    {"PadBegin",  Pair(0x00, 0x4C), Pair('5', 0x4C),  Pair(0x00, 0x8F), NoPair},
    {"PadRight",  Pair(0x00, 0x4D), Pair('6', 0x4D),  Pair(0x00, 0x74), NoPair},
    {"PadEnd",    Pair(0x00, 0x4F), Pair('1', 0x4F),  Pair(0x00, 0x75), NoPair},
    {"PadDown",   Pair(0x00, 0x50), Pair('2', 0x50),  Pair(0x00, 0x91), NoPair},
    {"PadPgDn",   Pair(0x00, 0x51), Pair('3', 0x51),  Pair(0x00, 0x76), NoPair},
    {"PadIns",    Pair(0x00, 0x52), Pair('0', 0x52),  Pair(0x00, 0x92), NoPair},
    {"PadDel",    Pair(0x00, 0x53), Pair('.', 0x53),  Pair(0x00, 0x93), NoPair},
    // NumLock on turns the plain and Shift columns round.
    {"Pad0",      Pair('0', 0x52),  Pair(0x00, 0x52), Pair(0x00, 0x92), NoPair},
    {"PadDot",    Pair('.', 0x53),  Pair(0x00, 0x53), Pair(0x00, 0x93), NoPair},
    {"GreyStar",  Pair('*', 0x37),  Pair('*', 0x37),  Pair(0x00, 0x96), Pair(0x00, 0x37)},
    {"GreyMinus", Pair('-', 0x4A),  Pair('-', 0x4A),  Pair(0x00, 0x8E), Pair(0x00, 0x4A)},
    {"GreyPlus",  Pair('+', 0x4E),  Pair('+', 0x4E),  Pair(0x00, 0x90), Pair(0x00, 0x4E)},
    {"GreySlash", Pair('/', 0xE0),  Pair('/', 0xE0),  Pair(0x00, 0x95), Pair(0x00, 0xA4)},
    {"F1",        Pair(0x00, 0x3B), Pair(0x00, 0x54), Pair(0x00, 0x5E), Pair(0x00, 0x68)},
    {"F2",        Pair(0x00, 0x3C), Pair(0x00, 0x55), Pair(0x00, 0x5F), Pair(0x00, 0x69)},
    {"F3",        Pair(0x00, 0x3D), Pair(0x00, 0x56), Pair(0x00, 0x60), Pair(0x00, 0x6A)},
    {"F4",        Pair(0x00, 0x3E), Pair(0x00, 0x57), Pair(0x00, 0x61), Pair(0x00, 0x6B)},
    {"F5",        Pair(0x00, 0x3F), Pair(0x00, 0x58), Pair(0x00, 0x62), Pair(0x00, 0x6C)},
    {"F6",        Pair(0x00, 0x40), Pair(0x00, 0x59), Pair(0x00, 0x63), Pair(0x00, 0x6D)},
    {"F7",        Pair(0x00, 0x41), Pair(0x00, 0x5A), Pair(0x00, 0x64), Pair(0x00, 0x6E)},
    {"F8",        Pair(0x00, 0x42), Pair(0x00, 0x5B), Pair(0x00, 0x65), Pair(0x00, 0x6F)},
    {"F9",        Pair(0x00, 0x43), Pair(0x00, 0x5C), Pair(0x00, 0x66), Pair(0x00, 0x70)},
    {"F10",       Pair(0x00, 0x44), Pair(0x00, 0x5D), Pair(0x00, 0x67), Pair(0x00, 0x71)},
    {"F11",       Pair(0x00, 0x85), Pair(0x00, 0x87), Pair(0x00, 0x89), Pair(0x00, 0x8B)},
    {"F12",       Pair(0x00, 0x86), Pair(0x00, 0x88), Pair(0x00, 0x8A), Pair(0x00, 0x8C)},
    {"PrtSc",     NoPair,           NoPair,           Pair(0x00, 0x72), NoPair},
};
// clang-format on

constexpr size_t NamedKeyCount = sizeof(NamedKeyRows) / sizeof(NamedKeyRows[0]);
static_assert(NamedKeyCount == size_t(NamedKey::PrtSc) + 1, "one row per NamedKey");

// The keys of the main block other than letters and the space bar, US
// layout: the two characters on the cap, the scan code, and the Ctrl and
// Alt pairs.
struct TypingKeyRow {
    char plain, shifted;
    uint8_t scan;
    KeyCode ctrl, alt;
};

// clang-format off
inline constexpr TypingKeyRow TypingKeyRows[] = {
    {'1', '!',  0x02, NoPair,           Pair(0x00, 0x78)},
    {'2', '@',  0x03, Pair(0x00, 0x03), Pair(0x00, 0x79)},
    {'3', '#',  0x04, NoPair,           Pair(0x00, 0x7A)},
    {'4', '$',  0x05, NoPair,           Pair(0x00, 0x7B)},
    {'5', '%',  0x06, NoPair,           Pair(0x00, 0x7C)},
    {'6', '^',  0x07, Pair(0x1E, 0x07), Pair(0x00, 0x7D)},
    {'7', '&',  0x08, NoPair,           Pair(0x00, 0x7E)},
    {'8', '*',  0x09, NoPair,           Pair(0x00, 0x7F)},
    {'9', '(',  0x0A, NoPair,           Pair(0x00, 0x80)},
    {'0', ')',  0x0B, NoPair,           Pair(0x00, 0x81)},
    {'-', '_',  0x0C, Pair(0x1F, 0x0C), Pair(0x00, 0x82)},
    {'=', '+',  0x0D, NoPair,           Pair(0x00, 0x83)},
    {'[', '{',  0x1A, Pair(0x1B, 0x1A), Pair(0x00, 0x1A)},
    {']', '}',  0x1B, Pair(0x1D, 0x1B), Pair(0x00, 0x1B)},
    {';', ':',  0x27, NoPair,           Pair(0x00, 0x27)},
    {'\'', '"', 0x28, NoPair,           Pair(0x00, 0x28)},
    {'`', '~',  0x29, NoPair,           Pair(0x00, 0x29)},
    {'\\', '|', 0x2B, Pair(0x1C, 0x2B), Pair(0x00, 0x2B)},
    {',', '<',  0x33, NoPair,           Pair(0x00, 0x33)},
    {'.', '>',  0x34, NoPair,           Pair(0x00, 0x34)},
    {'/', '?',  0x35, NoPair,           Pair(0x00, 0x35)},
};
// clang-format on

// Scan codes of the letter keys A to Z. Plain gives the lower case, Shift
// the capital, Ctrl the control character (letter - 40h), Alt character 00h.
inline constexpr uint8_t LetterScans[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// The keypad key under each digit, for the digit with NumLock off.
inline constexpr NamedKey KeypadDigitKeys[10] = {
    NamedKey::PadIns,   NamedKey::PadEnd,   NamedKey::PadDown, NamedKey::PadPgDn, NamedKey::PadLeft,
    NamedKey::PadBegin, NamedKey::PadRight, NamedKey::PadHome, NamedKey::PadUp,   NamedKey::PadPgUp,
};

// The column the BIOS takes for the modifiers held.
constexpr KeyCode ColumnFor(uint8_t mods, KeyCode plain, KeyCode shift, KeyCode ctrl, KeyCode alt)
{
    if (mods & ModAlt)
        return alt;
    if (mods & ModCtrl)
        return ctrl;
    if (mods & ModShift)
        return shift;
    return plain;
}

// The pair of a named key with the modifiers, or NoPair.
constexpr KeyCode NamedKeyPair(NamedKey key, uint8_t mods)
{
    const NamedKeyRow& row = NamedKeyRows[size_t(key)];
    return ColumnFor(mods, row.plain, row.shift, row.ctrl, row.alt);
}

// The pair of the key that types ASCII character ch (20h-7Eh) with the
// modifiers, or NoPair. A character on the upper half of a cap counts as
// Shift held; a capital with no modifier is Shift and the letter, with
// Ctrl or Alt it only names the key.
constexpr KeyCode CharKeyPair(uint8_t ch, uint8_t mods)
{
    if (ch == ' ')
        return NamedKeyPair(NamedKey::Space, mods);
    bool upper = ch >= 'A' && ch <= 'Z';
    if (upper || (ch >= 'a' && ch <= 'z')) {
        uint8_t lower = upper ? uint8_t(ch + 0x20) : ch;
        uint8_t scan = LetterScans[lower - 'a'];
        if (upper && mods == 0)
            mods = ModShift;
        return ColumnFor(mods, Pair(lower, scan), Pair(uint8_t(lower - 0x20), scan),
                         Pair(uint8_t(lower - 0x60), scan), Pair(0x00, scan));
    }
    for (const TypingKeyRow& key : TypingKeyRows) {
        if (ch != uint8_t(key.plain) && ch != uint8_t(key.shifted))
            continue;
        if (ch == uint8_t(key.shifted))
            mods |= ModShift;
        return ColumnFor(mods, Pair(uint8_t(key.plain), key.scan),
                         Pair(uint8_t(key.shifted), key.scan), key.ctrl, key.alt);
    }
    return NoPair;
}

// The pair of keypad digit d (0-9) as a NumLock-on keypad types it: the
// Shift column of the key under it.
constexpr KeyCode KeypadDigitPair(int d)
{
    return NamedKeyPair(KeypadDigitKeys[d], ModShift);
}
