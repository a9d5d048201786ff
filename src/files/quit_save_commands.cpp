// Quitting a file without a question, and saving it.
#include "base/command_runner.h"
#include "base/loop_state.h"
#include "base/settings.h"
#include "files/file_commands.h"
#include "files/file_writer.h"
#include "files/loader.h"
#include "text/buffer_ring.h"
#include "ui/messages.h"

// Never checks Modified, so a caller that must keep changes saves first.
int16_t QuitNow()
{
    if (FileCount == 1) {
        RunCommand(CommandId::OneWindow);
        if (IsOn(Settings.PromptAfterLastQuit) && !AllFilesRunning)
            BackToStartScreen = true;
    }
    ShowStatusMessage(JoinMessage({"Quitting ", CurrentBuffer.FileName}));
    // Read before any deletion, so the last call still names this file whatever the first does to
    // CurrentBuffer.
    const uint32_t file = CurrentBuffer.id;
    if (CurrentBuffer.undeleteBuffer != NullAddr)
        DeleteBuffer(BufferAt(CurrentBuffer.undeleteBuffer).id);
    DeleteBuffer(file);
    return 1;
}

// Gives 0 when the save failed.
int16_t SaveFile()
{
    return int16_t(SaveCurrentFile());
}
