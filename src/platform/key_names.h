// Key names: how key scripts and the key tables write a key.
//
// A name is one of the keyboard table's names (Enter, F1, PgUp, GreyStar,
// Pad0 ...) or a single character that a key types, with any of the
// prefixes Ctrl-, Alt- and Shift- in any order and case (Ctrl-K, Alt-=,
// Shift-F7); Char-N is character N typed on the numeric keypad with Alt;
// 0xHHHH is a raw key code; lt is "<". All constexpr, so the key tables
// turn their names into numbers at compile time.
#pragma once

#include "base/key_event.h"
#include "platform/pc_keyboard.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 0x20) : c;
}

// Whether two names are the same, letters in either case.
constexpr bool SameKeyName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// Removes `prefix` from the front of `name` when more follows it.
constexpr bool StripKeyNamePrefix(std::string_view& name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !SameKeyName(name.substr(0, prefix.size()), prefix))
        return false;
    name.remove_prefix(prefix.size());
    return true;
}

// Reads digits of the given base making up all of `text`; -1 when it is not
// a number or exceeds `limit`.
constexpr long ReadKeyNameNumber(std::string_view text, int base, long limit)
{
    if (text.empty())
        return -1;
    long value = 0;
    for (char c : text) {
        char lower = LowerAscii(c);
        int digit = c >= '0' && c <= '9'           ? c - '0'
                    : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10
                                                   : 99;
        if (digit >= base)
            return -1;
        value = value * base + digit;
        if (value > limit)
            return -1;
    }
    return value;
}

// A pair as a name gives it, or -1 for NoPair. Names give the grey cursor
// keys as the standard keyboard service reports them, with character 00h
// where the enhanced one gives E0h: the key reader reads both the same way.
constexpr int NamedCode(KeyCode code)
{
    if (code == NoPair)
        return -1;
    return KeyChar(code) == 0xE0 ? MakeKeyCode(0, KeyScan(code)) : code;
}

// The key code of the key that types character c (printable ASCII) with the
// modifiers, or -1 when no key does.
constexpr int KeyCodeOfChar(char c, uint8_t mods = 0)
{
    return NamedCode(CharKeyPair(uint8_t(c), mods));
}

// The key code of one name as written between "<" and ">" in a key script,
// or -1 when the notation knows no such key or the keyboard reports nothing
// for it (Alt with keypad 0 is the BIOS's character entry, not a key).
constexpr int KeyCodeOfName(std::string_view name)
{
    if (SameKeyName(name, "lt"))
        return KeyCodeOfChar('<');
    if (name.size() > 2 && SameKeyName(name.substr(0, 2), "0x")) {
        long code = ReadKeyNameNumber(name.substr(2), 16, 0xFFFF);
        return name.size() <= 6 ? int(code) : -1;
    }
    if (name.size() > 5 && SameKeyName(name.substr(0, 5), "Char-"))
        return int(ReadKeyNameNumber(name.substr(5), 10, 255));

    uint8_t mods = 0;
    for (;;) {
        uint8_t mod = StripKeyNamePrefix(name, "Ctrl-")    ? ModCtrl
                      : StripKeyNamePrefix(name, "Alt-")   ? ModAlt
                      : StripKeyNamePrefix(name, "Shift-") ? ModShift
                                                           : 0;
        if (mod == 0)
            break;
        if (mods & mod)
            return -1;
        mods |= mod;
    }
    for (size_t key = 0; key < NamedKeyCount; ++key)
        if (SameKeyName(name, NamedKeyRows[key].name))
            return NamedCode(NamedKeyPair(NamedKey(key), mods));
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F)
        return KeyCodeOfChar(name[0], mods);
    return -1;
}
