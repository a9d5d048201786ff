#include "input/macro_playback.h"

#include "base/command_id.h"
#include "base/macro_state.h"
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

void FetchMacroCommand(KeyEvent& event)
{
    event.pasted = false;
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
