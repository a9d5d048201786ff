/*
 * Edits the recorded code around a use of the menu bar. While the user records by hand, the
 * opening command is dropped before the bar reads its keys. When a played macro opened the menu,
 * the recording is patched after the bar has closed.
 */
#include "ui/menu_recording.h"

#include "base/macro_state.h"
#include "input/macro_playback.h"
#include "input/macro_record.h"

#include <cstring>

namespace {

// Lets the scan step from command to command, so that an operand byte equal to MainMenu is not
// taken for the command.
size_t OperandBytes(CommandId command)
{
    switch (command) {
    case CommandId::InsertChar:
        return 1;
    case CommandId::JumpIfFailed:
    case CommandId::JumpIfDone:
    case CommandId::Jump:
        return 2;
    default:
        return 0;
    }
}

} // namespace

size_t PutChosenInPlaceOfMenu(uint8_t* code, size_t length, size_t unplayed, CommandId chosen)
{
    size_t at = 0;
    while (at < length && CommandId(code[at]) != CommandId::MainMenu)
        at += 1 + OperandBytes(CommandId(code[at]));
    if (at >= length)
        return length;
    if (unplayed > length - at - 1)
        unplayed = length - at - 1;
    size_t kept = at;
    if (chosen != CommandId::NoCommand && chosen != CommandId::MacroRecord)
        code[kept++] = uint8_t(chosen);
    // With length 10, MainMenu at 4 and 3 bytes unplayed, bytes 7 to 9 move to 5 and the new
    // length is 8. The two ranges may overlap, hence memmove.
    std::memmove(code + kept, code + length - unplayed, unplayed);
    return kept + unplayed;
}

void DropMenuOpener()
{
    // An empty recording is left alone, as 0 - 1 would be stored as 65535.
    uint16_t length = RecordLength(RecordBuffer);
    if (length > 0)
        WriteLe16(RecordBuffer, uint16_t(length - 1));
}

void PatchRecordingAfterMenu(CommandId chosen)
{
    // The end position is itself still to be played, hence the 1: position 8 and end 10 leave 3
    // bytes.
    size_t unplayed = MacroPlaying ? size_t(MacroPlayEnd - MacroPlayPos + 1) : 0;
    size_t length = RecordLength(RecordBuffer);
    size_t patched =
        PutChosenInPlaceOfMenu(RecordBuffer + MacroHeaderSize, length, unplayed, chosen);
    WriteLe16(RecordBuffer, uint16_t(patched));
    // The reader records the pending command only once the macro has ended;
    // a skip it never uses would swallow a later command.
    SkipNextRecord = patched != length && !MacroPlaying && chosen != CommandId::NoCommand &&
                     chosen != CommandId::MacroRecord;
}
