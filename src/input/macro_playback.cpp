#include "input/macro_playback.h"

#include "base/command_id.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "base/utf8.h"
#include "input/macro_record.h"

#include <cstring>

uint8_t MacroPlayCode[MacroTableSize];
int32_t MacroPlayPos = 0;
int32_t MacroPlayEnd = -1;
int32_t MacroPlayLength = 0;

void InitMacroPlayback()
{
    std::memset(MacroPlayCode, 0, sizeof MacroPlayCode);
    MacroPlayPos = 0;
    MacroPlayEnd = -1;
    MacroPlayLength = 0;
}

bool StartPlayback(const uint8_t* code, size_t length)
{
    if (length == 0 || length > MacroTableSize)
        return false;
    std::memcpy(MacroPlayCode, code, length);
    MacroPlayLength = int32_t(length);
    MacroPlayPos = 0;
    MacroPlayEnd = MacroPlayLength - 1;
    MacroPlaying = true;
    MacroPaused = false;
    return true;
}

namespace {

// Under utf8 a character beyond ASCII was recorded as one InsertChar for
// each byte of its UTF-8 form: the lead byte has been read, the rest follow.
// Returns the character, taking its other InsertChars; 0 when the bytes form
// none (a macro of code page 437 codes), which leaves `lead` a CP437 code.
char32_t TakeRecordedCharacter(uint8_t lead)
{
    uint8_t bytes[MaxUtf8Length] = {lead};
    int count = 1;
    int32_t at = MacroPlayPos;
    while (count < MaxUtf8Length && at + 1 <= MacroPlayEnd &&
           MacroPlayCode[at] == uint8_t(CommandId::InsertChar) &&
           (MacroPlayCode[at + 1] & 0xC0) == 0x80) {
        bytes[count++] = MacroPlayCode[at + 1];
        at += 2;
    }
    char32_t cp = 0;
    const int length = DecodeUtf8(bytes, count, cp);
    if (length == 0)
        return 0;
    MacroPlayPos += 2 * (length - 1);
    return cp;
}

} // namespace

void FetchMacroCommand(KeyEvent& event)
{
    event.pasted = false;
    event.text = 0;
    event.keyIndex = ScrapKey;
    uint8_t byte = MacroPlayCode[MacroPlayPos++];
    // A byte that names no command (a damaged macro file) does nothing.
    event.command = byte < CommandCount ? CommandId(byte) : CommandId::NoCommand;
    if (event.command == CommandId::InsertChar) {
        if (MacroPlayPos > MacroPlayEnd) {
            event.command = CommandId::NoCommand;
            StopMacroPlayback();
            MacroJustEnded = true;
            return;
        }
        event.ch = MacroPlayCode[MacroPlayPos++];
        event.text = Utf8Text() && event.ch >= 0x80 ? TakeRecordedCharacter(event.ch) : 0;
    }
    if (MacroPlayPos > MacroPlayEnd) {
        StopMacroPlayback();
        MacroJustEnded = true;
    }
}

void MoveByJumpOffset(bool jump)
{
    if (!MacroPlaying)
        return;
    // An offset cut off by the code's end leaves nowhere to go.
    if (MacroPlayPos + 1 > MacroPlayEnd) {
        StopMacroPlayback();
        return;
    }
    int16_t offset = int16_t(ReadLe16(MacroPlayCode + MacroPlayPos));
    MacroPlayPos += jump ? offset : 2;
    if (MacroPlayPos < 0 || MacroPlayPos > MacroPlayEnd)
        StopMacroPlayback();
}
