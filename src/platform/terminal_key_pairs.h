// From a key a terminal reported to the pair the PC keyboard BIOS gives.
//
// A terminal tells a key either as a named key (an arrow, F5, keypad +) or
// as the character key that types a given ASCII code, each with Shift, Alt
// and Ctrl; the PC keyboard's table (pc_keyboard.h) gives the pair.
#pragma once

#include "platform/pc_keyboard.h"

#include <cstdint>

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

// The pair the PC BIOS reports for the key, or NoPair.
KeyCode PcPair(const KeyPress& press);

// The key pressed for ASCII code ch arriving alone from a legacy terminal,
// control codes included (01h is Ctrl-A). eraseByte is the terminal's
// Backspace (7Fh or 08h); 7Fh otherwise is Ctrl-Backspace, and so is 08h
// where the terminal sends Ctrl-H apart (ctrlLettersApart), else 08h is
// Ctrl-H.
KeyPress LegacyByteKey(uint8_t ch, uint8_t eraseByte, bool ctrlLettersApart);
