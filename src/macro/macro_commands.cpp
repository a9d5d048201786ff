/*
 * Turns the macro commands into changes of the state that recording and playback share.
 * MacroRecord is a toggle on MacroRecording: the first call picks and binds a key, the next one
 * stores the result. ExecuteScrap plays straight out of RecordBuffer, so it refuses to start while
 * a recording or a macro is active. The jumps only read LastResult and leave the move itself to
 * MoveByJumpOffset.
 */
#include "macro/macro_commands.h"

#include "base/events.h"
#include "base/loop_state.h"
#include "base/macro_state.h"
#include "base/redraw_flags.h"
#include "input/command_reader.h"
#include "input/key_tables.h"
#include "input/macro_playback.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "ui/messages.h"
#include "ui/questions.h"

namespace {

constexpr const char* AssignmentAborted = "Macro assignment aborted";

// Asks for the key of a new recording: its KeyIndex, ScrapKey for Enter, or
// -1 when the user gave up.
int ChooseRecordingKey()
{
    ShowStatusMessage("Assign to what key: (Enter for 'scrap', Escape to abort)");
    for (;;) {
        KeyIndex key = ReadKeyCommand(MessageMode);
        CommandId command = CurrentEvent.command;
        if (key == PlainCharIndex)
            continue;
        if (command == CommandId::Return)
            return ScrapKey;
        if (command == CommandId::Escape)
            break;
        // A key that is unbound or merely inserts its character is taken at once; one with another
        // command needs a yes (1), while 2 asks for a different key and any other answer aborts.
        if (command == CommandId::NoCommand || command == CommandId::InsertChar)
            return key;
        int answer = YesNoCancel("Overlay existing command");
        if (answer == 1)
            return key;
        if (answer == 2) {
            ShowStatusMessage("Assign to what key: (Enter for 'scrap', Escape to abort)");
            continue;
        }
        break;
    }
    ShowStatusMessage(AssignmentAborted);
    return -1;
}

} // namespace

int16_t MacroRecord()
{
    if (MacroRecording) {
        MacroRecording = false;
        StatusDirty = true;
        return StoreRecording();
    }
    int key = ChooseRecordingKey();
    if (key < 0)
        return 0;
    // ScrapKey gets no binding, and the size test keeps the index inside the map. The key becomes
    // PlayMacro already here, before anything is recorded.
    if (key != ScrapKey && key < KeyMapSize)
        KeyMap[key] = CommandId::PlayMacro;
    StartRecordingFor(KeyIndex(key));
    MacroRecording = true;
    StatusDirty = true;
    return 1;
}

int16_t ExecuteScrap()
{
    if (MacroRecording || MacroPlaying)
        return ShowErrorBox("Macro recording on or macro already active");
    MacroStartEvent.command = CommandId::ExecuteScrap;
    uint16_t length = RecordLength(RecordBuffer);
    // The length comes from the record's header, so an empty recording or one beyond the code
    // capacity ends here with 0.
    if (length < 1 || length > RecordCodeCapacity)
        return 0;
    return StartPlayback(RecordBuffer + MacroHeaderSize, length) ? 1 : 0;
}

int16_t MacroPause()
{
    return PauseMacro() ? 1 : 0;
}

int16_t JumpIfFailed()
{
    // A LastResult of 0 counts as failure; the call is made either way and is passed the outcome
    // of the test.
    MoveByJumpOffset(LastResult == 0);
    return LastResult;
}

int16_t JumpIfDone()
{
    MoveByJumpOffset(LastResult != 0);
    return LastResult;
}

int16_t Jump()
{
    MoveByJumpOffset(true);
    return LastResult;
}
