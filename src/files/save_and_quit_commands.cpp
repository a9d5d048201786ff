// Saving and quitting files: the current file saved, or quit without a
// question; one file quit with a question when it is changed, and all of
// them at once for the commands that end the editor.
#include "base/command_runner.h"
#include "base/loop_state.h"
#include "base/settings.h"
#include "display/windows.h"
#include "files/file_commands.h"
#include "files/file_writer.h"
#include "files/loader.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "ui/messages.h"
#include "ui/questions.h"

namespace {

// The question is asked with the file on the screen: after an earlier quit
// of an all-files command the windows show another file than they did.
int AskAboutCurrentFile(const char* question)
{
    RedrawAllWindows();
    return YesNoCancel(question);
}

constexpr int Yes = 1;
constexpr int No = 2;

// Command 72's action for one file.
int16_t SaveIfChangedAndQuit()
{
    CommitLine();
    if (CurrentBuffer.Modified && !SaveCurrentFile())
        return 0;
    return QuitNow();
}

} // namespace

int16_t QuitNow()
{
    if (FileCount == 1) {
        RunCommand(CommandId::OneWindow);
        if (IsOn(Settings.PromptAfterLastQuit) && !AllFilesRunning)
            BackToStartScreen = true;
    }
    ShowStatusMessage(JoinMessage({"Quitting ", ShownFileName(CurrentBuffer)}));
    const uint32_t file = CurrentBuffer.id;
    if (CurrentBuffer.undeleteBuffer != NullAddr)
        DeleteBuffer(BufferAt(CurrentBuffer.undeleteBuffer).id);
    DeleteBuffer(file);
    return 1;
}

int16_t SaveFile()
{
    return int16_t(SaveCurrentFile());
}

int16_t QuitFile()
{
    CommitLine();
    if (!CurrentBuffer.Modified)
        return QuitNow();
    return AskAboutCurrentFile("Lose changes?") == Yes ? QuitNow() : 0;
}

int16_t CloseFile()
{
    CommitLine();
    if (!CurrentBuffer.Modified)
        return QuitNow();
    switch (AskAboutCurrentFile("Save changes?")) {
    case Yes:
        return SaveCurrentFile() ? QuitNow() : 0;
    case No:
        return QuitNow();
    default:
        return 0;
    }
}

int16_t FileClose()
{
    return SaveCurrentFile() ? QuitNow() : 0;
}

int16_t CloseAndLoad()
{
    return CloseFile() ? Load() : 0;
}

int16_t ForEachFile(CommandId command)
{
    CommitLine();
    // Nothing to ask about: the editor ends without taking the files down
    // one by one.
    if (command != CommandId::GlobalFile && !AnyFileModified()) {
        FileCount = 0;
        BackToStartScreen = false;
        return 1;
    }
    AllFilesRunning = true;
    while (FileCount > 0) {
        int16_t done = command == CommandId::Exit      ? CloseFile()
                       : command == CommandId::QuitAll ? QuitFile()
                                                       : SaveIfChangedAndQuit();
        if (done == 0) {
            AllFilesRunning = false;
            return 0;
        }
    }
    AllFilesRunning = false;
    return 1;
}

int16_t Exit()
{
    return ForEachFile(CommandId::Exit);
}

int16_t GlobalFile()
{
    return ForEachFile(CommandId::GlobalFile);
}

int16_t QuitAll()
{
    return ForEachFile(CommandId::QuitAll);
}

int16_t GlobalSave()
{
    const uint32_t first = CurrentBuffer.id;
    CommitLine();
    AllFilesRunning = true;
    do {
        if (CurrentBuffer.Modified && !SaveCurrentFile()) {
            AllFilesRunning = false;
            return 0;
        }
        StepFile(false);
    } while (CurrentBuffer.id != first);
    AllFilesRunning = false;
    return 1;
}
