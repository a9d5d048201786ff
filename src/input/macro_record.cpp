/*
 * Builds one macro record in RecordBuffer. StartRecordingFor empties it and sets its key;
 * RecordCommand and RecordPlayedMacro then append through RecordCode. The length in the header
 * doubles as the write position, so whatever changes it moves the place of the next append. Code
 * that does not fit is left out whole, and MacroRecording is cleared.
 */
#include "input/macro_record.h"

#include "base/macro_state.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "input/input_errors.h"

#include <cstring>

uint8_t RecordBuffer[RecordBufferSize];
bool SkipNextRecord = false;

uint16_t ReadLe16(const uint8_t* at)
{
    return uint16_t(at[0] | (at[1] << 8));
}

void WriteLe16(uint8_t* at, uint16_t value)
{
    at[0] = uint8_t(value & 0xFF);
    at[1] = uint8_t(value >> 8);
}

void InitMacroRecord()
{
    std::memset(RecordBuffer, 0, sizeof RecordBuffer);
    WriteLe16(RecordBuffer + 2, ScrapKey);
    SkipNextRecord = false;
}

void StartRecordingFor(KeyIndex key)
{
    WriteLe16(RecordBuffer, 0);
    WriteLe16(RecordBuffer + 2, key);
    SkipNextRecord = false;
}

void TakeScrapImage(const uint8_t* image, size_t size)
{
    // Resetting first means an image too short for a header leaves an empty scrap.
    InitMacroRecord();
    if (size < MacroHeaderSize)
        return;
    size_t copied = size < RecordBufferSize ? size : RecordBufferSize;
    std::memcpy(RecordBuffer, image, copied);
    size_t code = copied - MacroHeaderSize;
    // An image of 10 bytes holds 6 code bytes, so a claimed length of 40 becomes 6.
    if (RecordLength(RecordBuffer) > code)
        WriteLe16(RecordBuffer, uint16_t(code));
}

namespace {

// The recording has no room left: it stops, and what it holds stays.
bool RecordingTooLong()
{
    MacroRecording = false;
    StatusDirty = true;
    ReportInputError("Macro too long");
    return false;
}

} // namespace

bool RecordCode(const uint8_t* code, size_t length)
{
    size_t used = RecordLength(RecordBuffer);
    if (used + length > RecordCodeCapacity)
        return RecordingTooLong();
    if (length == 0)
        return true;
    std::memcpy(RecordBuffer + MacroHeaderSize + used, code, length);
    WriteLe16(RecordBuffer, uint16_t(used + length));
    return true;
}

bool RecordPlayedMacro(const uint8_t* code, size_t length)
{
    // Stricter than RecordCode: with 400 bytes used, 100 more are refused here but would fit
    // there.
    if (RecordLength(RecordBuffer) + length >= RecordCodeCapacity)
        return RecordingTooLong();
    return RecordCode(code, length);
}

bool RecordCommand(CommandId command, uint8_t ch, TextChar text)
{
    if (SkipNextRecord) {
        SkipNextRecord = false;
        return true;
    }
    if (command == CommandId::InsertChar && text != 0 && Utf8Text()) {
        uint8_t character[MaxTextCharBytes];
        const int length = EncodeTextChar(text, character);
        uint8_t code[2 * MaxTextCharBytes];
        for (int i = 0; i < length; ++i) {
            code[2 * i] = uint8_t(command);
            code[2 * i + 1] = character[i];
        }
        // One call for all the bytes, so a full buffer cannot split a character: two UTF-8 bytes
        // go in as four code bytes or not at all.
        return RecordCode(code, size_t(2 * length));
    }
    uint8_t bytes[2] = {uint8_t(command), ch};
    return RecordCode(bytes, command == CommandId::InsertChar ? 2 : 1);
}
