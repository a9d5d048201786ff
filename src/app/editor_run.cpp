#include "app/editor_run.h"

#include "app/command_table.h"
#include "app/main_loop.h"
#include "app/system_memory.h"
#include "base/command_runner.h"
#include "base/events.h"
#include "base/loop_state.h"
#include "base/macro_state.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/start_screen.h"
#include "display/status_fields.h"
#include "display/user_screen.h"
#include "display/video.h"
#include "display/windows.h"
#include "edit/editing.h"
#include "files/file_commands.h"
#include "files/loader.h"
#include "files/pick_file.h"
#include "files/rescue.h"
#include "input/command_reader.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "input/macros.h"
#include "macro/macro_commands.h"
#include "macro/macro_files.h"
#include "macro/macro_modes.h"
#include "macro/repeat_command.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/safe_replace.h"
#include "platform/screen_dump.h"
#include "platform/signals.h"
#include "print/printer.h"
#include "search/fill_block.h"
#include "search/replace_run.h"
#include "search/search_state.h"
#include "shell/prompt_mark.h"
#include "shell/shell_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/text_storage.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/questions.h"
#include "windows/window_commands.h"

#include <cstdio>
#include <cstring>

char StartDirectory[PATH_MAX];

namespace {

// Where shut-down starts: a failed start skips what was never set up.
enum ShutDownStep { FromTheTop, FromTextArea, FromSignals };

void ShutDownFrom(ShutDownStep first)
{
    if (first <= FromTheTop) {
        // A run that switched to 43/50 lines goes back first.
        if (ScreenColumns != StartColumns || ScreenRowsInUse != StartRows)
            RunCommand(CommandId::ToggleLineMode);
        // The user's shell goes on in the directory it started the editor in.
        if (IsOn(Settings.RestoreStartDirectory))
            DosSetDirectory(StartDirectory);
    }
    if (first <= FromTextArea) {
        // The text area gives the frame row back to the frame.
        AdjustForStatusRow(false);
        // The last screen, as it stood before the user gets the terminal back.
        if (!DumpPath.empty())
            WriteScreenDump(DumpPath.c_str());
        // The user's own screen back, and the terminal as it was.
        RestoreUserScreenAtExit();
        ActiveBackend->Show();
    }
    // Signals last: Ctrl-Break raises Interrupted until the very end.
    RestoreSignals();
}

} // namespace

bool MakeSystemBuffers()
{
    if (MakeBuffer(SystemKind, "++sys1++") == 0)
        return false;
    ScrapBuffer = CurrentBufferRecord;
    if (MakeBuffer(SystemKind, "++sys2++") == 0)
        return false;
    WorkBuffer = CurrentBufferRecord;
    return true;
}

void InitEditorState()
{
    CommandRunner = RunTableCommand;
    HandSystemMemoryToPool();
    InitEvents();
    InitLoopState();
    InitMainLoop();
    InitRepeatCommand();
    InitMacroModes();
    InitKeyTables();
    InitKeyReader();
    InitCommandReader();
    MacroRecordCommand = MacroRecord;
    InitMacros();
    InitVideoLayer();
    InitRefresh();
    InitMessages();
    InitPopups();
    InitMenus();
    InitQuestions();
    InitPickFile();
    InitFileCommands();
    InitStatusFields();
    InitWindows();
    ClearFileFromWindows = ClearQuitFileFromWindows;
    InitEditing();
    InitSearch();
    InitFillBlock();
    InitReplace();
    InitLoader();
    MacroFileLoader = LoadMacroFile;
    SaveBeforeForcedExit = RescueModifiedBuffers;
    InitShellCommands();
    InitPrinter();
}

bool StartUp(const std::vector<StartToken>& loaderTokens, size_t poolCapacity)
{
    InitEditorState();

    // Ctrl-Break only raises Interrupted from now on.
    InstallSignals();
    // Shells started from the editor show that it is still running.
    if (IsOn(Settings.MarkShellPrompt))
        MarkPromptInEnvironment();
    // The terminal always offers the enhanced keys.
    EnhancedKeyboardInUse = IsOn(Settings.EnhancedKeyboard) ? 0x10 : 0;
    // The line pool: without it there is nothing to edit in.
    if (!InitTextStorage(poolCapacity)) {
        std::fputs("Not enough memory\n", stderr);
        ShutDownFrom(FromSignals);
        return false;
    }
    // The screen box that keeps the user's screen, and the frame.
    if (!SaveUserScreen()) {
        std::fputs("Not enough memory\n", stderr);
        ShutDownFrom(FromSignals);
        return false;
    }
    // No block, and line edits keep the marks in step.
    InitBlockMarks();
    BlockFollowsEdits = true;
    // The base of this run's temporary names, before any file is saved.
    MakeTempBaseName();
    // The macro table starts empty.
    ClearMacroTable();
    // The directory relative names start in, kept for the way back out.
    RefreshCurrentDirectory();
    std::strcpy(StartDirectory, CurrentDirectory);
    // The scrap and work buffers; their creation has shown "Out of memory"
    // when it failed.
    if (!MakeSystemBuffers()) {
        std::fputs("Not enough memory\n", stderr);
        ShutDownFrom(FromTextArea);
        return false;
    }
    // The start screen stays until the first file is shown.
    DrawStartScreen();
    AdjustForStatusRow(true);
    // The first refresh draws everything.
    StatusDirty = true;
    TextDirty = true;
    // One window over the text area, and the files named on the command line.
    if (CreateWindow(1, 1, TextArea.Width(), TextArea.Height()))
        LoadCommandLine(loaderTokens);
    // The editing cursor, shaped by InsertMode.
    SetCursorShape(1);
    // An -E macro plays before the first key is read.
    if (ScrapMacroImageLength > 0) {
        TakeScrapImage(ScrapMacroImage, ScrapMacroImageLength);
        CurrentEvent.command = CommandId::ExecuteScrap;
        EventPending = true;
    }
    return true;
}

void ShutDown()
{
    ShutDownFrom(FromTheTop);
}

int RunEditor(const std::vector<StartToken>& loaderTokens, size_t poolCapacity)
{
    if (!StartUp(loaderTokens, poolCapacity))
        return NoMemoryStatus;
    RunMainLoop();
    ShutDown();
    ReleasePoolMemory();
    return 0;
}
