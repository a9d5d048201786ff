/*
 * Turns a byte that arrived alone into a key press, and a key press into its PC pair, keeping no
 * state between calls.
 */
#include "platform/terminal_key_pairs.h"

KeyCode PcPair(const KeyPress& press)
{
    return press.named ? NamedKeyPair(press.key, press.mods) : CharKeyPair(press.ch, press.mods);
}

KeyPress LegacyByteKey(uint8_t ch, uint8_t eraseByte, bool ctrlLettersApart)
{
    // Tested before the switch: with eraseByte 08h, 08h is plain Backspace here and 7Fh falls
    // through to Ctrl-Backspace.
    if (ch == eraseByte)
        return Named(NamedKey::Backspace);
    switch (ch) {
    case 0x00:
        return CharKey('2', ModCtrl);
    case 0x08:
        return ctrlLettersApart ? Named(NamedKey::Backspace, ModCtrl) : CharKey('h', ModCtrl);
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
    // The cases above took 00h and 1Bh-1Fh, so only letters remain: 01h + 60h = 61h, 'a'.
    if (ch < 0x20)
        return CharKey(uint8_t(ch + 0x60), ModCtrl); // 0Ah is Ctrl-J
    return CharKey(ch);
}
