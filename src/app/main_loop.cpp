#include "app/main_loop.h"

#include "app/command_table.h"
#include "base/command_runner.h"
#include "base/events.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/start_screen.h"
#include "display/status_message.h"
#include "display/video.h"
#include "display/windows.h"
#include "edit/block_marking.h"
#include "edit/cursor.h"
#include "files/file_commands.h"
#include "input/command_reader.h"
#include "input/key_reader.h"
#include "platform/backend.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_signals.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/undo_history.h"
#include "text/window_ring.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/pick_list.h"

#include <utility>

CommandId (*ReadNextCommand)(int mode) = GetCommand;
int16_t (*RunHandler)(CommandId id) = RunCommand;

namespace {

// The action of taking up a new terminal size: nothing to do but redraw.
int16_t KeepScreen()
{
    return 1;
}

// A display that changed its size while the editor waited: as after a size
// change outside the editor, one window over the new text area, everything
// redrawn.
void TakeUpNewGeometry()
{
    DisplaySizeChanged = false;
    RunOutsideEditor(KeepScreen);
}

// The editor laid out for the new size, as after a size change outside it,
// while boxes stay open over it.
void LayOutBeneathBoxes()
{
    WholeScreenOutput();
    InitVideo();
    FrameScreen();
    AdjustForStatusRow(true);
    RunCommand(CommandId::OneWindow);
    RedrawAllWindows();
    RefreshWindow();
}

// Inside a key wait: the wait for a command's first key has nothing but
// the windows on the screen, which are laid out anew. Any other wait has a
// prompt, a question, a menu or a list open: the editor is laid out beneath
// it and the box keeps its picture over it; a list on top is drawn anew
// where the screen holds it, the menu bar is laid out anew at its next key,
// and the help draws itself anew.
void TakeUpNewGeometryInKeyWait()
{
    if (FileCount == 0)
        return;
    if (AwaitingCommandKey) {
        TakeUpNewGeometry();
        RefreshWindow();
        return;
    }
    DisplaySizeChanged = false;
    if (RedrawWholeScreen != nullptr) {
        InitVideo();
        RedrawWholeScreen();
        return;
    }
    RedrawBeneathPopups(LayOutBeneathBoxes);
    RefitOpenPickList();
    MarkMenuBarForLayout();
}

// A pasted key is text as it stands: it runs with AutoIndent, WordWrap,
// EnterMatching and C-mode indenting off, so a paste is never re-indented,
// wrapped or completed.
int16_t RunHandlerOf(const KeyEvent& event, CommandId id)
{
    if (!event.pasted)
        return RunHandler(id);
    uint8_t autoIndent = std::exchange(Settings.AutoIndent, 0);
    uint8_t wordWrap = std::exchange(Settings.WordWrap, 0);
    uint8_t enterMatching = std::exchange(Settings.EnterMatching, 0);
    uint8_t cMode = std::exchange(CurrentBuffer.CMode, 0);
    int16_t result = RunHandler(id);
    Settings.AutoIndent = autoIndent;
    Settings.WordWrap = wordWrap;
    Settings.EnterMatching = enterMatching;
    CurrentBuffer.CMode = cMode;
    return result;
}

// What a command is to the undo history: typed characters group on their
// line and the keys of a paste group, but nothing inside a macro does: the
// whole playback is one step.
StepKind StepKindOf(const KeyEvent& event, CommandId id)
{
    if (MacroPlaying || MacroJustEnded)
        return StepKind::Command;
    if (event.pasted)
        return StepKind::Paste;
    return id == CommandId::InsertChar ? StepKind::Typing : StepKind::Command;
}

// A step ends with its command, unless a macro or its repetition goes on.
void EndStepUnlessMacroGoesOn()
{
    if (MacroPlaying || MacroRepeatCount != 0)
        return;
    EndChangeStep();
    if (TakeHistoryShortened()) {
        ShowStatusMessage("Undo history shortened");
        KeepMessage = true;
    }
}

} // namespace

void InitMainLoop()
{
    ReadNextCommand = GetCommand;
    RunHandler = RunCommand;
    TakeUpDisplaySize = TakeUpNewGeometryInKeyWait;
}

void RunDispatchedCommand()
{
    // What RepeatCmd will repeat: after a macro's last command, the whole
    // macro; otherwise this command, unless it is RepeatCmd itself.
    if (MacroJustEnded)
        PreviousEvent = MacroStartEvent;
    else if (DispatchCommand != CommandId::RepeatCmd)
        PreviousEvent = CurrentEvent;

    BeginChangeStep(StepKindOf(CurrentEvent, DispatchCommand));

    // RepeatCmd has set RepeatCount and DispatchCommand, so its own success
    // starts the repetition; a failure ends it at once.
    for (;;) {
        LastResult = RunHandlerOf(CurrentEvent, DispatchCommand);
        if (LastResult == 0)
            break;
        uint16_t remaining = RepeatCount--;
        if (remaining == 0 || FileCount <= 0 || Interrupted)
            break;
    }

    // A SIGTERM or SIGHUP stopped the command (or a macro between two of
    // its commands) as Ctrl-Break does: the editor ends here, as in a key wait.
    if (TerminationPending())
        EndForTermination();

    // An interrupted macro stops and says so; an interrupted plain command
    // shows nothing here.
    if (Interrupted && (MacroRepeatCount != 0 || MacroPlaying)) {
        MacroRepeatCount = 0;
        StopMacroPlayback();
        ShowErrorBox("INTERRUPTED");
    }

    // The count and the interrupt belonged to this command alone.
    RepeatCount = 0;
    Interrupted = 0;

    // A repeated macro stops at its first failure; when a replay has
    // finished, the next turn starts another one.
    if (MacroRepeatCount != 0) {
        if (LastResult == 0) {
            MacroRepeatCount = 0;
            StopMacroPlayback();
        } else if (!MacroPlaying) {
            --MacroRepeatCount;
            CurrentEvent = PreviousEvent;
            EventPending = true;
        }
    }

    // Where the cursor was before this command, for PrevPosition.
    UpdatePrevPosition();
    EndStepUnlessMacroGoesOn();
}

void RunMainLoop()
{
    for (;;) {
        // No file (at start-up, or back at the start screen): ask for one;
        // none given ends the editor.
        if (FileCount == 0) {
            RunHandler(CommandId::Load);
            if (FileCount == 0)
                return;
        }
        // The file count before the last command: when it drops, a closed
        // file may have been shown in other windows too. 32767 forces a
        // redraw of every window.
        int rememberedFileCount = 0;
        do {
            // The cursor line holds no more bytes than a line does, and the
            // cursor stands on a character, never inside one.
            KeepLineInItsBytes();
            KeepCursorOnCharacter();
            // The position before the next command, for PrevPosition.
            RememberPosition();
            // A block being marked follows the cursor.
            if (MarkingActive)
                ExtendToCursor();
            // A macro that switched screen updates off has ended: every
            // window may be out of date.
            if (!MacroPlaying && ScreenUpdatesOff) {
                ScreenUpdatesOff = false;
                if (WindowCount > 1)
                    rememberedFileCount = 32767;
            }
            // A file closed during the last command may have been shown in
            // other windows too.
            if (rememberedFileCount - FileCount > 0)
                RedrawAllWindows();
            rememberedFileCount = FileCount;
            // A terminal that changed its size while the editor waited: as
            // after a size change outside the editor.
            if (DisplaySizeChanged)
                TakeUpNewGeometry();
            // Show the window as the last command left it, then wait for
            // the next command and run it.
            RefreshWindow();
            AwaitingCommandKey = true;
            DispatchCommand = ReadNextCommand(0);
            AwaitingCommandKey = false;
            RunDispatchedCommand();
        } while (FileCount > 0);
        // The last file is closed: the editor ends, unless the command asked
        // for the start screen again.
        if (!BackToStartScreen)
            return;
        BackToStartScreen = false;
        WholeScreenOutput();
        FrameScreen();
        DrawStartScreen();
        AdjustForStatusRow(true);
    }
}
