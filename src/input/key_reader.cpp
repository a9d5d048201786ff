#include "input/key_reader.h"

#include "base/settings.h"
#include "input/key_tables.h"
#include "platform/backend.h"

bool AwaitingCommandKey = false;

void InitKeyReader()
{
    EnhancedKeyboardInUse = 0;
    AwaitingCommandKey = false;
}

KeyCode ReadKey()
{
    KeyCode key = ActiveBackend->TakeKey();
    AwaitingCommandKey = false;
    // The enhanced services mark the grey cursor block with E0h; those keys
    // read like their keypad twins. An E0h typed on the numeric keypad with
    // Alt has scan code 0 and stays a character.
    if (EnhancedKeyboardInUse && KeyChar(key) == 0xE0 && KeyScan(key) != Settings.LiteralScanCode)
        key = MakeKeyCode(0, KeyScan(key));
    return key;
}

bool KeyAvailable()
{
    if (ActiveBackend->KeyWaiting())
        return true;
    ActiveBackend->Show();
    return false;
}

KeyIndex KeyIndexOf(uint8_t ch, uint8_t scan)
{
    if (ch != 0 && scan == Settings.LiteralScanCode)
        return PlainCharIndex;
    return KeyIndexOfPair(MakeKeyCode(ch, scan));
}
