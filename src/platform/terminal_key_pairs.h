// From a key a terminal reported to the pair the PC keyboard BIOS gives.
//
// A terminal tells a key either as a named key (an arrow, F5, keypad +) or
// as the character key that types a given ASCII code, each with Shift, Alt
// and Ctrl. The PC keyboard has one pair per key and modifier column; with
// several modifiers the BIOS takes Alt before Ctrl before Shift. The pairs
// are those of the enhanced (101-key) service: grey cursor keys carry E0h.
#pragma once

#include "base/key_event.h"

#include <cstdint>

enum class NamedKey : uint8_t {
    Esc,
    Backspace,
    Tab,
    Enter,
    GreyEnter,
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
    Pad5,
    PadRight,
    PadEnd,
    PadDown,
    PadPgDn,
    PadIns,
    PadDel,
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

// Modifier bits, numbered as terminals send them (xterm's parameter - 1).
constexpr uint8_t ModShift = 1;
constexpr uint8_t ModAlt = 2;
constexpr uint8_t ModCtrl = 4;

// One key as a terminal reported it.
struct KeyPress {
    bool named = false;
    NamedKey key = NamedKey::Esc; // when named
    uint8_t ch = 0;               // otherwise: the ASCII code the key types (20h-7Eh)
    uint8_t mods = 0;             // ModShift | ModAlt | ModCtrl
};

constexpr KeyPress Named(NamedKey key, uint8_t mods = 0)
{
    return KeyPress{true, key, 0, mods};
}
constexpr KeyPress CharKey(uint8_t ch, uint8_t mods = 0)
{
    return KeyPress{false, NamedKey::Esc, ch, mods};
}

// No PC pair: the BIOS stores nothing for that key and modifiers.
constexpr KeyCode NoPair = 0;

// The pair the PC BIOS reports for the key, or NoPair.
KeyCode PcPair(const KeyPress& press);

// The key pressed for ASCII code ch arriving alone from a legacy terminal,
// control codes included (01h is Ctrl-A). eraseByte is the terminal's
// Backspace (7Fh or 08h); the other of the two is Ctrl-Backspace.
KeyPress LegacyByteKey(uint8_t ch, uint8_t eraseByte);

// The digit key of the keypad's digit d, as NumLock-on keypads type it.
KeyCode KeypadDigitPair(int d);
