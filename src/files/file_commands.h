// The file commands: loading, switching, quitting and saving files, reading
// and writing them at the cursor, renaming, and the two goto prompts.
#pragma once

#include "base/command_id.h"

#include <climits>
#include <cstdint>

// Every file-name prompt takes a whole path; the field shows what fits.
constexpr int FileNamePromptSize = PATH_MAX;

// The goto prompts' answers back to empty.
void InitFileCommands();

// 79: quits the current file without asking. Returns 1.
int16_t QuitNow();
// 82: saves the current file, changed or not.
int16_t SaveFile();

// ---- quitting, one file or all of them ----------------------------------------

int16_t CloseFile();    // 68: "Save changes?" for a changed file, then quit
int16_t FileClose();    // 69: save, then quit
int16_t CloseAndLoad(); // 70: CloseFile, then Load
int16_t QuitFile();     // 77: "Lose changes?" for a changed file, then quit
int16_t Exit();         // 71: CloseFile for every file
int16_t GlobalFile();   // 72: every file saved when changed, then quit
int16_t QuitAll();      // 73: QuitFile for every file
int16_t GlobalSave();   // 74: every changed file saved; the editor stays
// Runs the per-file action of command 71, 72 or 73 until no file is left
// or one of them fails (the rest then stay open). Unread files are quit
// unread.
int16_t ForEachFile(CommandId command);

// ---- choosing the file to edit ---------------------------------------------------

int16_t Load();     // 67: "File to edit:"
int16_t NextFile(); // 76
int16_t PrevFile(); // 78
int16_t FileList(); // 166: pick one of the loaded files

// ---- the disk behind the file ------------------------------------------------------

int16_t ChangeName();    // 66: "New filename:"; the disk is not touched
int16_t ReadFile();      // 80: "File to insert:" at the cursor, marked as a block
int16_t WriteBlock();    // 83: "File to write:", overlaid or appended
int16_t EraseDiskFile(); // 75: the disk file goes; the buffer stays, changed

// ---- the goto prompts ------------------------------------------------------------------

int16_t GotoLineNumber(); // 12: "Goto line:"
int16_t GotoColumn();     // 152: "Goto column:"

// ---- handing the screen to something else ------------------------------------------

// Gives the action the whole screen, then sets the editor's screen up again:
// the video geometry read anew, the frame, one window when the size changed,
// everything redrawn. Returns the action's result.
int16_t RunOutsideEditor(int16_t (*action)());
int16_t HelpCommand();           // 122
int16_t UserScreenCommand();     // 129
int16_t ToggleLineModeCommand(); // 135
int16_t LineMode4350Command();   // 136
int16_t LineMode25Command();     // 137
