#include "shell/shell_commands.h"

#include "display/video.h"
#include "files/file_commands.h"
#include "input/command_reader.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "shell/run_program.h"
#include "ui/messages.h"
#include "ui/prompt_line.h"

#include <cstring>

char ExecuteHistory[80];

namespace {

constexpr char BareShellNote[] = "Type EXIT to return to the editor.";
constexpr char KeyWaitNote[] = "Press any key to continue...";

// The screen the child starts on: cleared in the user's colour, the note
// for a bare shell at its top. The terminal shows the same above the child.
void ClearForChild(bool bareShell)
{
    SetCursorShape(2);
    DrawColor = UserColor;
    ClearOutputWindow();
    if (bareShell) {
        PlaceCursor(1, 1);
        WriteText(BareShellNote, int(sizeof BareShellNote - 1), int(sizeof BareShellNote - 1));
    }
    PlaceCursor(1, 1);
}

int16_t RunBareShell()
{
    return RunUnderShell("");
}

int16_t RunAskedCommand()
{
    char answer[80] = "";
    if (PromptLine("Execute what:", answer, ExecuteHistory, int(sizeof answer), false) < 0)
        return 0;
    return RunUnderShell(answer);
}

} // namespace

void InitShellCommands()
{
    ExecuteHistory[0] = 0;
}

int16_t RunUnderShell(const char* command)
{
    const bool bareShell = *command == 0;
    ClearForChild(bareShell);
    ActiveBackend->SuspendForChild();
    if (bareShell) {
        ActiveBackend->WriteToUserScreen(BareShellNote);
        ActiveBackend->WriteToUserScreen("\n");
    }
    const int result = RunProgram(command);
    const bool keyWait = result == 0 && !bareShell;
    if (keyWait) {
        // The note starts on a line of its own, also after output without a
        // line end. The wait hides the cursor, so the line can end: the
        // shell's next prompt starts on a line of its own.
        ActiveBackend->StartUserLine();
        ActiveBackend->WriteToUserScreen(KeyWaitNote);
        ActiveBackend->WriteToUserScreen("\n");
    }
    ActiveBackend->ResumeAfterChild();
    if (result != 0) {
        ShowErrorBox("Error running program.");
    } else if (keyWait) {
        // The command's output is on the user's screen: the wait shows it.
        PlaceCursor(1, ScreenRowsInUse);
        WriteText(KeyWaitNote, int(sizeof KeyWaitNote - 1), int(sizeof KeyWaitNote - 1));
        PlaceCursor(int(sizeof KeyWaitNote), ScreenRowsInUse);
        // Read as every other key is, so a playing macro can answer it and
        // a recording keeps it.
        ActiveBackend->ShowUserScreen(true);
        GetCommand(MessageMode);
        ActiveBackend->ShowUserScreen(false);
    }
    // The child may have changed the current directory.
    RefreshCurrentDirectory();
    return result == 0 ? 1 : 0;
}

int16_t DosShellCommand()
{
    return RunOutsideEditor(RunBareShell);
}

int16_t ExecuteProgramCommand()
{
    return RunOutsideEditor(RunAskedCommand);
}
