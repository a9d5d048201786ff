// Keys as the PC keyboard BIOS reports them, and the event the reader fills.
#pragma once

#include "base/command_id.h"
#include "base/text_char.h"

#include <cstdint>

// Character code in the low byte, scan code in the high byte.
using KeyCode = uint16_t;

// A key's number in the key map: 0..255 an extended key's scan code,
// 256..286 a control character + 255, 288..303 the special keys,
// PlainCharIndex a character that looks up no binding.
using KeyIndex = uint16_t;
constexpr KeyIndex PlainCharIndex = 32767;

constexpr KeyCode MakeKeyCode(uint8_t ch, uint8_t scan)
{
    return KeyCode(ch | (scan << 8));
}
constexpr uint8_t KeyChar(KeyCode key)
{
    return uint8_t(key & 0xFF);
}
constexpr uint8_t KeyScan(KeyCode key)
{
    return uint8_t(key >> 8);
}

// A key as a backend hands it on: the PC pair, and under utf8 the character
// beyond ASCII it typed (0: none; the pair then says all).
// Made from a bare pair, and read as one, a key that types no such
// character is its pair.
struct TypedKey {
    KeyCode code = 0;
    char32_t text = 0;

    constexpr TypedKey(KeyCode key = 0, char32_t typed = 0) : code(key), text(typed) {}
    constexpr operator KeyCode() const { return code; }
};

struct KeyEvent {
    uint8_t ch = 0;                           // character code, 0 for an extended key
    uint8_t scan = 0;                         // scan code
    CommandId command = CommandId::NoCommand; // what the key (or macro byte) means
    KeyIndex keyIndex = 0;                    // the key's number in the key map
    bool pasted = false; // typed by a bracketed paste: text as it stands, never re-formatted
    // Under utf8, the column character InsertChar types; 0: the character
    // `ch` stands for, as a code page 437 code (base/text_char.h).
    TextChar text = 0;
};
