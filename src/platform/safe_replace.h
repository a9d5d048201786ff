// Putting a file's new text on disk without ever leaving a moment with
// neither the old text nor the new: the new text goes to a fresh hidden file
// beside the old one, is flushed to the disk, and is then renamed over it in
// one step.
#pragma once

#include "platform/temp_names.h"

#include <climits>
#include <cstddef>

// The file a save writes: `name` itself, or the file its chain of symbolic
// links leads to, so that a link stays a link. False (ELOOP, ENAMETOOLONG in
// `error`) when the chain cannot be followed.
bool SaveTargetPath(const char* name, char* target, size_t size, int& error);

// Creates the temporary file beside `target`, exclusively and never through a
// link, with the target's permission bits (and its owner and group where the
// user may give them); a new file gets the bits a plain create would. The
// name is written to `tempName`. Returns the error of the create.
int CreateReplacement(const char* target, char* tempName, size_t size, int& handle);

// Makes `backup` hold the text `target` has now: any old backup is deleted,
// then a hard link is made, or a copy where the file system cannot link.
// False when no backup could be made; a file whose backup name is its own
// name gets none, and stays as it is.
bool MakeBackup(const char* target, const char* backup);

// Opens the hidden temporary file that a rescue copy of `name`'s text is
// written to, beside `name`, readable by this user only. The name is written
// to `temp`. Returns the error of the last create tried.
int CreateRescueTemp(const char* name, char* temp, size_t size, int& handle);
// Gives the complete copy `temp` its name, never over an existing file:
// name.save, or name.save.1, .2 and so on when that exists. The name is
// written to `path`. Returns the error of the last rename tried; `temp` is
// still there after a failure.
int PlaceRescueFile(const char* temp, const char* name, char* path, size_t size);

// Flushes the directory entry of a rename to the disk; errors are ignored,
// as some file systems cannot sync a directory.
void SyncDirectoryOf(const char* path);
