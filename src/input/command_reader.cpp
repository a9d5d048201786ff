#include "input/command_reader.h"

#include "base/events.h"
#include "base/macro_state.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/utf8.h"
#include "display/refresh.h"
#include "display/status_line.h"
#include "display/status_message.h"
#include "input/input_errors.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "input/macro_playback.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "platform/backend.h"
#include "text/line_columns.h"

#include <algorithm>
#include <cstring>

int16_t (*MacroRecordCommand)() = nullptr;

char StuffedChars[StuffedCapacity];
int StuffedCount = 0;
int StuffedPos = 0;

void InitCommandReader()
{
    std::memset(StuffedChars, 0, sizeof StuffedChars);
    StuffedCount = 0;
    StuffedPos = 0;
}

void StuffText(const char* text, int length)
{
    StuffedCount = std::clamp(length, 0, StuffedCapacity);
    std::memcpy(StuffedChars, text, size_t(StuffedCount));
    StuffedPos = 0;
}

TextChar TypedChar(const KeyEvent& event)
{
    if (!Utf8Text())
        return event.ch;
    return event.text != 0 ? event.text : ColumnOfCp437(event.ch);
}

namespace {

// What a line end in a paste arrives as: Enter.
constexpr KeyCode PastedLineEnd = 0x1C0D;

// The next queued character into CurrentEvent. The queue holds text (a
// file name, a line of the scrap): under utf8 a UTF-8 sequence is one
// character, and a byte of none is typed as the byte it is.
void TakeStuffedChar()
{
    const auto* at = reinterpret_cast<const uint8_t*>(StuffedChars + StuffedPos);
    CurrentEvent.ch = at[0];
    CurrentEvent.text = 0;
    char32_t cp = 0;
    const int length =
        Utf8Text() && at[0] >= 0x80 ? DecodeUtf8(at, StuffedCount - StuffedPos, cp) : 1;
    if (length == 0)
        CurrentEvent.text = BadByte(at[0]);
    else if (Utf8Text() && at[0] >= 0x80)
        CurrentEvent.text = cp;
    StuffedPos += std::max(length, 1);
}

} // namespace

KeyIndex ReadKeyCommand(int mode)
{
    KeyCode key = ReadKey();
    uint8_t ch = KeyChar(key);
    uint8_t scan = KeyScan(key);
    // The second key of a prefix may be typed with or without Ctrl.
    if (mode == SecondKeyMode) {
        if (ch >= 'a' && ch <= 'z')
            ch = uint8_t(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z')
            ch = uint8_t(ch - 64);
    }
    KeyIndex index = KeyIndexOf(ch, scan);
    CommandId command = CommandId::InsertChar;
    if (index != PlainCharIndex) {
        command = KeyMap[index];
        // An unbound special key types its character.
        if (command == CommandId::NoCommand && index >= FirstSpecialIndex)
            command = CommandId::InsertChar;
    }
    if (mode != CommandMode) {
        for (const FixedKey& fixed : PromptKeyTable)
            if (fixed.key == MakeKeyCode(ch, scan))
                command = fixed.command;
    }
    // Pasted text is typed as it stands: every byte a character, whatever
    // the key map says, and a line end a plain Return; a prompt or a
    // question takes no line end from a paste.
    bool pasted = ActiveBackend != nullptr && ActiveBackend->LastKeyPasted();
    if (pasted && MakeKeyCode(ch, scan) == PastedLineEnd)
        command = mode == CommandMode ? CommandId::Return : CommandId::NoCommand;
    else if (pasted)
        command = CommandId::InsertChar;
    CurrentEvent.pasted = pasted;
    CurrentEvent.ch = ch;
    CurrentEvent.text = ActiveBackend != nullptr ? ActiveBackend->LastKeyText() : 0;
    CurrentEvent.scan = scan;
    CurrentEvent.keyIndex = index;
    CurrentEvent.command = command;
    return index;
}

namespace {

// Reads the second key of a prefix sequence; CurrentEvent then describes it.
void ExpandPrefix(int mode)
{
    KeyIndex first = CurrentEvent.keyIndex;
    if (mode == CommandMode)
        ShowStatusMessage("<more>");
    KeyIndex second = ReadKeyCommand(SecondKeyMode);
    CurrentEvent.command = PrefixCommand(first, second);
    if (mode == CommandMode)
        DrawStatusLine();
}

bool IsMacroJump(CommandId command)
{
    return command == CommandId::JumpIfFailed || command == CommandId::JumpIfDone ||
           command == CommandId::Jump;
}

// A play-macro key: its macro starts (and goes into a recording that runs,
// so the recording replays the same way); the first command is fetched by
// the next turn.
void StartMacroOfKey()
{
    if (MacroPlaying) {
        ReportInputError("Macro recording on or macro already active");
        return;
    }
    const uint8_t* record = nullptr;
    if (FindMacro(CurrentEvent.keyIndex, record) == NoMacro || RecordLength(record) == 0)
        return;
    const uint8_t* code = record + MacroHeaderSize;
    if (MacroRecording && !MacroPaused && !RecordPlayedMacro(code, RecordLength(record)))
        return;
    MacroStartEvent = CurrentEvent;
    StartPlayback(code, RecordLength(record));
}

} // namespace

CommandId GetCommand(int mode)
{
    for (;;) {
        MacroJustEnded = false;
        if (EventPending) {
            EventPending = false;
        } else {
            // Queued characters are neither recorded nor expanded.
            if (StuffedPos < StuffedCount) {
                CurrentEvent.pasted = false;
                TakeStuffedChar();
                if (StuffedPos >= StuffedCount)
                    StuffedCount = 0;
                CurrentEvent.command = CommandId::InsertChar;
                return CommandId::InsertChar;
            }
            if (MacroPlaying && !MacroPaused) {
                FetchMacroCommand(CurrentEvent);
                // The jumps act only in command mode; elsewhere they are
                // passed over with their offset.
                if (mode != CommandMode && IsMacroJump(CurrentEvent.command)) {
                    MoveByJumpOffset(false);
                    continue;
                }
            } else {
                ReadKeyCommand(mode);
                if (CurrentEvent.command == CommandId::Prefix && mode != AnyKeyMode)
                    ExpandPrefix(mode);
            }
        }

        if (CurrentEvent.command == CommandId::Literal &&
            (mode == CommandMode || mode == PromptMode)) {
            if (mode == CommandMode)
                ShowStatusMessage("Literal:");
            // Whatever the next key is, its character is typed: even an
            // extended key's 0.
            ReadKeyCommand(mode);
            CurrentEvent.command = CommandId::InsertChar;
        }

        // Outside the main loop the macro-record key can only stop a
        // recording that runs. It never reaches a caller.
        if (CurrentEvent.command == CommandId::MacroRecord) {
            if (!MacroRecording && mode != CommandMode)
                continue;
            if (MacroRecordCommand != nullptr)
                MacroRecordCommand();
            if (mode == CommandMode)
                RefreshWindow();
            continue;
        }

        if (CurrentEvent.command == CommandId::PlayMacro &&
            (mode == CommandMode || mode == PromptMode)) {
            StartMacroOfKey();
            continue;
        }

        // A paused macro records nothing: the user's keys are not its code.
        if (MacroRecording && !MacroPaused && !MacroPlaying && !MacroJustEnded &&
            CurrentEvent.command != CommandId::PlayMacro &&
            !RecordCommand(CurrentEvent.command, CurrentEvent.ch, CurrentEvent.text))
            continue;

        if (MacroPaused && (CurrentEvent.command == CommandId::Return ||
                            CurrentEvent.command == CommandId::Escape)) {
            StatusDirty = true;
            MacroPaused = false;
            if (CurrentEvent.command == CommandId::Escape) {
                MacroRecording = false;
                StopMacroPlayback();
            }
            continue;
        }

        return CurrentEvent.command;
    }
}
