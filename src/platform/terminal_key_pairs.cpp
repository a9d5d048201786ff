#include "platform/terminal_key_pairs.h"

#include <cstddef>

namespace {

// The four modifier columns of a key: none, Shift, Ctrl, Alt.
struct Columns {
    KeyCode none, shift, ctrl, alt;
};

constexpr KeyCode P(uint8_t ch, uint8_t scan)
{
    return MakeKeyCode(ch, scan);
}

// In NamedKey order.
constexpr Columns NamedKeyPairs[] = {
    {P(0x1B, 0x01), P(0x1B, 0x01), P(0x1B, 0x01), P(0x00, 0x01)}, // Esc
    {P(0x08, 0x0E), P(0x08, 0x0E), P(0x7F, 0x0E), P(0x00, 0x0E)}, // Backspace
    {P(0x09, 0x0F), P(0x00, 0x0F), P(0x00, 0x94), P(0x00, 0xA5)}, // Tab
    {P(0x0D, 0x1C), P(0x0D, 0x1C), P(0x0A, 0x1C), P(0x00, 0x1C)}, // Enter
    {P(0x0D, 0xE0), P(0x0D, 0xE0), P(0x0A, 0xE0), P(0x00, 0xA6)}, // GreyEnter
    {P(0xE0, 0x47), P(0xE0, 0x47), P(0x00, 0x77), P(0x00, 0x97)}, // Home
    {P(0xE0, 0x48), P(0xE0, 0x48), P(0x00, 0x8D), P(0x00, 0x98)}, // Up
    {P(0xE0, 0x49), P(0xE0, 0x49), P(0x00, 0x84), P(0x00, 0x99)}, // PgUp
    {P(0xE0, 0x4B), P(0xE0, 0x4B), P(0x00, 0x73), P(0x00, 0x9B)}, // Left
    {P(0xE0, 0x4D), P(0xE0, 0x4D), P(0x00, 0x74), P(0x00, 0x9D)}, // Right
    {P(0xE0, 0x4F), P(0xE0, 0x4F), P(0x00, 0x75), P(0x00, 0x9F)}, // End
    {P(0xE0, 0x50), P(0xE0, 0x50), P(0x00, 0x91), P(0x00, 0xA0)}, // Down
    {P(0xE0, 0x51), P(0xE0, 0x51), P(0x00, 0x76), P(0x00, 0xA1)}, // PgDn
    {P(0xE0, 0x52), P(0xE0, 0x52), P(0x00, 0x92), P(0x00, 0xA2)}, // Ins
    {P(0xE0, 0x53), P(0xE0, 0x53), P(0x00, 0x93), P(0x00, 0xA3)}, // Del
    // Keypad with NumLock off: Shift types the digit; Alt starts the
    // BIOS's Alt-numeric entry, which gives no key of its own.
    {P(0x00, 0x47), P('7', 0x47), P(0x00, 0x77), NoPair},       // PadHome
    {P(0x00, 0x48), P('8', 0x48), P(0x00, 0x8D), NoPair},       // PadUp
    {P(0x00, 0x49), P('9', 0x49), P(0x00, 0x84), NoPair},       // PadPgUp
    {P(0x00, 0x4B), P('4', 0x4B), P(0x00, 0x73), NoPair},       // PadLeft
    {P(0x00, 0x4C), P('5', 0x4C), P(0x00, 0x8F), NoPair},       // Pad5
    {P(0x00, 0x4D), P('6', 0x4D), P(0x00, 0x74), NoPair},       // PadRight
    {P(0x00, 0x4F), P('1', 0x4F), P(0x00, 0x75), NoPair},       // PadEnd
    {P(0x00, 0x50), P('2', 0x50), P(0x00, 0x91), NoPair},       // PadDown
    {P(0x00, 0x51), P('3', 0x51), P(0x00, 0x76), NoPair},       // PadPgDn
    {P(0x00, 0x52), P('0', 0x52), P(0x00, 0x92), NoPair},       // PadIns
    {P(0x00, 0x53), P('.', 0x53), P(0x00, 0x93), NoPair},       // PadDel
    {P('*', 0x37), P('*', 0x37), P(0x00, 0x96), P(0x00, 0x37)}, // GreyStar
    {P('-', 0x4A), P('-', 0x4A), P(0x00, 0x8E), P(0x00, 0x4A)}, // GreyMinus
    {P('+', 0x4E), P('+', 0x4E), P(0x00, 0x90), P(0x00, 0x4E)}, // GreyPlus
    {P('/', 0xE0), P('/', 0xE0), P(0x00, 0x95), P(0x00, 0xA4)}, // GreySlash
    {P(0, 0x3B), P(0, 0x54), P(0, 0x5E), P(0, 0x68)},           // F1
    {P(0, 0x3C), P(0, 0x55), P(0, 0x5F), P(0, 0x69)},           // F2
    {P(0, 0x3D), P(0, 0x56), P(0, 0x60), P(0, 0x6A)},           // F3
    {P(0, 0x3E), P(0, 0x57), P(0, 0x61), P(0, 0x6B)},           // F4
    {P(0, 0x3F), P(0, 0x58), P(0, 0x62), P(0, 0x6C)},           // F5
    {P(0, 0x40), P(0, 0x59), P(0, 0x63), P(0, 0x6D)},           // F6
    {P(0, 0x41), P(0, 0x5A), P(0, 0x64), P(0, 0x6E)},           // F7
    {P(0, 0x42), P(0, 0x5B), P(0, 0x65), P(0, 0x6F)},           // F8
    {P(0, 0x43), P(0, 0x5C), P(0, 0x66), P(0, 0x70)},           // F9
    {P(0, 0x44), P(0, 0x5D), P(0, 0x67), P(0, 0x71)},           // F10
    {P(0, 0x85), P(0, 0x87), P(0, 0x89), P(0, 0x8B)},           // F11
    {P(0, 0x86), P(0, 0x88), P(0, 0x8A), P(0, 0x8C)},           // F12
    {NoPair, NoPair, P(0x00, 0x72), NoPair},                    // PrtSc
};
static_assert(sizeof(NamedKeyPairs) / sizeof(NamedKeyPairs[0]) == size_t(NamedKey::PrtSc) + 1);

// The keys of the main block other than letters, US layout: what they
// type unshifted and shifted, their scan code, and their Ctrl and Alt pairs.
struct TypingKey {
    char plain, shifted;
    uint8_t scan;
    KeyCode ctrl, alt;
};

constexpr TypingKey TypingKeys[] = {
    {'1', '!', 0x02, NoPair, P(0, 0x78)},        {'2', '@', 0x03, P(0x00, 0x03), P(0, 0x79)},
    {'3', '#', 0x04, NoPair, P(0, 0x7A)},        {'4', '$', 0x05, NoPair, P(0, 0x7B)},
    {'5', '%', 0x06, NoPair, P(0, 0x7C)},        {'6', '^', 0x07, P(0x1E, 0x07), P(0, 0x7D)},
    {'7', '&', 0x08, NoPair, P(0, 0x7E)},        {'8', '*', 0x09, NoPair, P(0, 0x7F)},
    {'9', '(', 0x0A, NoPair, P(0, 0x80)},        {'0', ')', 0x0B, NoPair, P(0, 0x81)},
    {'-', '_', 0x0C, P(0x1F, 0x0C), P(0, 0x82)}, {'=', '+', 0x0D, NoPair, P(0, 0x83)},
    {'[', '{', 0x1A, P(0x1B, 0x1A), P(0, 0x1A)}, {']', '}', 0x1B, P(0x1D, 0x1B), P(0, 0x1B)},
    {';', ':', 0x27, NoPair, P(0, 0x27)},        {'\'', '"', 0x28, NoPair, P(0, 0x28)},
    {'`', '~', 0x29, NoPair, P(0, 0x29)},        {'\\', '|', 0x2B, P(0x1C, 0x2B), P(0, 0x2B)},
    {',', '<', 0x33, NoPair, P(0, 0x33)},        {'.', '>', 0x34, NoPair, P(0, 0x34)},
    {'/', '?', 0x35, NoPair, P(0, 0x35)},        {' ', ' ', 0x39, P(0x20, 0x39), P(0x20, 0x39)},
};

// Scan codes of the letters A to Z.
constexpr uint8_t LetterScans[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr uint8_t KeypadDigitScans[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B,
                                          0x4C, 0x4D, 0x47, 0x48, 0x49};

KeyCode ChooseColumn(const Columns& c, uint8_t mods)
{
    if (mods & ModAlt)
        return c.alt;
    if (mods & ModCtrl)
        return c.ctrl;
    if (mods & ModShift)
        return c.shift;
    return c.none;
}

KeyCode LetterPair(uint8_t ch, uint8_t mods)
{
    bool upper = ch <= 'Z';
    uint8_t scan = LetterScans[(upper ? ch - 'A' : ch - 'a')];
    uint8_t lower = upper ? uint8_t(ch + 32) : ch;
    if (mods & ModAlt)
        return P(0, scan);
    if (mods & ModCtrl)
        return P(uint8_t(lower - 0x60), scan);
    // A terminal that reports the unshifted letter with Shift means the capital.
    return P((mods & ModShift) ? uint8_t(lower - 32) : ch, scan);
}

} // namespace

KeyCode PcPair(const KeyPress& press)
{
    if (press.named)
        return ChooseColumn(NamedKeyPairs[size_t(press.key)], press.mods);
    uint8_t ch = press.ch;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
        return LetterPair(ch, press.mods);
    for (const TypingKey& k : TypingKeys) {
        if (ch != uint8_t(k.plain) && ch != uint8_t(k.shifted))
            continue;
        if (press.mods & ModAlt)
            return k.alt;
        if (press.mods & ModCtrl)
            return k.ctrl;
        bool shifted = ch == uint8_t(k.shifted) || (press.mods & ModShift);
        return P(uint8_t(shifted ? k.shifted : k.plain), k.scan);
    }
    return NoPair;
}

KeyPress LegacyByteKey(uint8_t ch, uint8_t eraseByte)
{
    if (ch == eraseByte)
        return Named(NamedKey::Backspace);
    switch (ch) {
    case 0x00:
        return CharKey('2', ModCtrl);
    case 0x08:
    case 0x7F:
        return Named(NamedKey::Backspace, ModCtrl);
    case 0x09:
        return Named(NamedKey::Tab);
    case 0x0D:
        return Named(NamedKey::Enter);
    case 0x1B:
        return Named(NamedKey::Esc);
    case 0x1C:
        return CharKey('\\', ModCtrl);
    case 0x1D:
        return CharKey(']', ModCtrl);
    case 0x1E:
        return CharKey('6', ModCtrl);
    case 0x1F:
        return CharKey('-', ModCtrl);
    default:
        break;
    }
    if (ch < 0x20)
        return CharKey(uint8_t(ch + 0x60), ModCtrl); // 0Ah is Ctrl-J
    return CharKey(ch);
}

KeyCode KeypadDigitPair(int d)
{
    return P(uint8_t('0' + d), KeypadDigitScans[d]);
}
