#include "macro/macro_files.h"

#include "base/command_id.h"
#include "files/file_commands.h"
#include "files/loader.h"
#include "files/pick_file.h"
#include "input/key_tables.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "platform/dos_files.h"
#include "ui/messages.h"
#include "ui/prompt_line.h"
#include "ui/questions.h"

#include <climits>
#include <cstring>

namespace {

// Binds the keys of the records in the first `used` bytes of the table.
// The walk stops at a record outside the format: one that reaches past the
// file, names no key, or binds a key to no command. What lies from there on
// is cut off, so the table holds only whole, usable records.
void BindRecordKeys(size_t used)
{
    size_t at = 0;
    while (at + MacroHeaderSize <= used) {
        const uint8_t* record = MacroTable + at;
        uint16_t length = RecordLength(record);
        KeyIndex key = RecordKey(record);
        if (int16_t(length) < 0 || at + MacroHeaderSize + length > used || key >= KeyMapSize)
            break;
        const uint8_t* code = record + MacroHeaderSize;
        if (length == 1 && code[0] >= CommandCount)
            break;
        KeyMap[key] = length == 1 ? CommandId(code[0]) : CommandId::PlayMacro;
        at += MacroHeaderSize + length;
    }
    std::memset(MacroTable + at, 0xFF, MacroTableSize - at);
    MacroTableFree = MacroTableSize - at;
}

// A file-name prompt with the shared history; false for Esc.
bool AskMacroFileName(const char* prompt, char (&answer)[PATH_MAX])
{
    return PromptLine(prompt, answer, LastFileNames, FileNamePromptSize, false) >= 0;
}

} // namespace

bool LoadMacroFile(const char* name)
{
    ClearMacroTable();
    int handle = -1;
    if (DosOpen(name, 'r', handle) != 0) {
        ShowErrorBox("Open error.");
        return false;
    }
    size_t got = 0;
    bool readError = DosRead(handle, MacroTable, MacroTableSize, got) != 0;
    DosClose(handle);
    if (readError) {
        ClearMacroTable();
        ShowErrorBox("Read error.");
        return false;
    }
    if (got == 0)
        return false;
    if (MacroTableSize - got < MacroTableReserve) {
        ClearMacroTable();
        ShowErrorBox("Invalid macro filesize.");
        return false;
    }
    BindRecordKeys(got);
    return true;
}

int16_t ReadMacro()
{
    char name[PATH_MAX] = {};
    for (;;) {
        if (!AskMacroFileName("Macro file to read:", name))
            return 0;
        FileAnswer answer = ResolveFileAnswer(name);
        if (answer == ExistingFile)
            return LoadMacroFile(name) ? 1 : 0;
        if (answer == NoSuchFile)
            ShowErrorBox("File not found.");
    }
}

int16_t WriteMacro()
{
    if (MacroTableFree == MacroTableSize)
        return ShowErrorBox("No macros defined.");
    char name[PATH_MAX] = {};
    int handle = -1;
    for (;;) {
        if (!AskMacroFileName("Macro file to write:", name))
            return 0;
        FileAnswer answer = ResolveFileAnswer(name);
        if (answer == NoChoice)
            continue;
        if (answer == ExistingFile && YesNoCancel("Overlay existing file?") != 1)
            continue;
        if (DosOpen(name, 'w', handle) == 0)
            break;
        ShowErrorBox("Open error.");
    }
    size_t used = MacroTableSize - MacroTableFree;
    size_t written = 0;
    bool ok = DosWrite(handle, MacroTable, used, written) == 0 && written == used;
    if (DosClose(handle) != 0)
        ok = false;
    if (!ok)
        ShowErrorBox("Write error.");
    return ok ? 1 : 0;
}
