// The file behind the buffer: renaming it, reading another file in at the
// cursor, writing the text out to another file, erasing the disk copy.
#include "base/redraw_flags.h"
#include "display/popups.h"
#include "edit/edit_commands.h"
#include "files/file_commands.h"
#include "files/file_writer.h"
#include "files/loader.h"
#include "files/pick_file.h"
#include "files/text_reader.h"
#include "platform/dos_files.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/tab_widths.h"
#include "ui/messages.h"
#include "ui/prompt_line.h"
#include "ui/questions.h"

#include <cstring>

namespace {

// A file-name prompt; false for Esc.
bool AskFileName(const char* prompt, char (&answer)[PATH_MAX])
{
    return PromptLine(prompt, answer, LastFileNames, FileNamePromptSize, false) >= 0;
}

// Whether a buffer other than the current one, or the current one itself,
// already has this name; the current buffer stays current.
bool NameInUse(const char* name)
{
    const uint32_t current = CurrentBuffer.id;
    const bool found = FindBuffer(name) != 0;
    SwitchToBuffer(current);
    return found;
}

// An existing file the editor must not write: one this user may not write
// (or with no write bit at all), or one that is not a regular file. Writing
// through a temporary file and a rename would replace it all the same.
bool WriteProtected(const char* name)
{
    uint16_t attributes = 0;
    return DosGetAttributes(name, attributes) == 0 &&
           (attributes & (ReadOnlyAttribute | OtherKindAttribute)) != 0;
}

// The file's lines, just read in after line `line`, become a block.
void MarkInsertedLines(int32_t line, int32_t count)
{
    BlockBufferId = CurrentBuffer.id;
    BlockKind = InclusiveCharBlock;
    BlockBeginLine = line + 1;
    BlockBeginCol = 1;
    BlockEndLine = line + count;
    BlockEndCol = BlockEndOfLine;
    AnchorLine = BlockBeginLine;
    AnchorCol = 1;
    MarkingActive = false;
    BlockValid = BlockCheck();
}

// The buffer takes the new name with the tab widths and C mode it implies;
// its undelete buffer's name follows, so that the old name is free again.
void RenameCurrentFile(const char* name)
{
    CommitLine();
    std::strcpy(CurrentBuffer.FileName, name);
    // The user has agreed to overlay the file of the new name, whatever it holds.
    CurrentBuffer.DiskFile = FileIdentity{};
    SetTabsForName(CurrentBuffer.FileName);
    LoadLine();
    if (CurrentBuffer.undeleteBuffer != NullAddr)
        UndeleteBufferName(name, BufferAt(CurrentBuffer.undeleteBuffer).FileName);
}

} // namespace

int16_t ChangeName()
{
    char answer[PATH_MAX];
    for (;;) {
        if (!AskFileName("New filename:", answer))
            return 0;
        const FileAnswer found = ResolveFileAnswer(answer);
        if (found == NoChoice)
            continue;
        if (NameInUse(answer)) {
            ShowErrorBox("Filename already used.");
            continue;
        }
        uint16_t attributes = 0;
        if (found == ExistingFile) {
            if (DosGetAttributes(answer, attributes) != 0 ||
                (attributes & (ReadOnlyAttribute | OtherKindAttribute))) {
                ShowErrorBox("Access denied");
                continue;
            }
            if (YesNoCancel("Overlay existing file?") != 1)
                continue;
        }
        RenameCurrentFile(answer);
        CurrentBuffer.FileAttributes = found == ExistingFile ? attributes : 0;
        TextDirty = true;
        StatusDirty = true;
        CurrentBuffer.Modified = 1;
        return 1;
    }
}

int16_t ReadFile()
{
    const int32_t line = CurrentBuffer.currentLineNumber;
    char answer[PATH_MAX];
    for (;;) {
        if (!AskFileName("File to insert:", answer))
            return 0;
        const FileAnswer found = ResolveFileAnswer(answer);
        if (found == NoSuchFile)
            ShowErrorBox("File not found.");
        if (found != ExistingFile)
            continue;
        // The text after the cursor goes to its own line, the file in
        // between, and the join puts the first line read after the text
        // before the cursor.
        if (!SplitLine())
            return 0;
        const int32_t before = CurrentBuffer.lineCount;
        const int result = ReadTextFile(answer);
        MoveToLine(line);
        const int32_t added = CurrentBuffer.lineCount - before;
        if (added > 0)
            MarkInsertedLines(line, added);
        JoinLine();
        TextDirty = true;
        if (result == 0)
            return 1;
    }
}

int16_t WriteBlock()
{
    const bool block = BlockHere();
    ChooseBox.top = PopupTopRow(2);
    CommitLine();
    char answer[PATH_MAX];
    for (;;) {
        if (!AskFileName("File to write:", answer))
            return 0;
        const FileAnswer found = ResolveFileAnswer(answer);
        if (found == NoChoice)
            continue;
        bool append = false;
        if (found == ExistingFile) {
            const int choice = PickList(ChooseBox);
            if (choice == 0)
                continue;
            append = choice == ChooseAppend;
        }
        ShowStatusMessage(JoinMessage({"Writing: ", answer}));
        if (found == ExistingFile && WriteProtected(answer)) {
            ShowErrorBox("Open error.");
            continue;
        }
        if (WriteLines(answer, append, block))
            return 1;
    }
}

int16_t EraseDiskFile()
{
    if (DosDelete(CurrentBuffer.FileName) != 0)
        return 0;
    // The only word that the disk copy is gone: it stays through the
    // refresh that the change mark brings.
    ShowStatusMessage("Current file erased.");
    KeepMessage = true;
    CurrentBuffer.Modified = 1;
    return 1;
}
