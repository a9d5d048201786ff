// Putting a file's new text on disk without ever leaving a moment with
// neither the old text nor the new: the new text goes to a fresh hidden file
// beside the old one, is flushed to the disk, and is then renamed over it in
// one step.
#pragma once

#include <climits>
#include <cstddef>

// Made at start-up from the time of day and the process: the base of the
// hidden temporary names of this run.
extern char TempBaseName[48];
void MakeTempBaseName();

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

// Opens a new file for `name`'s text, never over an existing file: name.save,
// or name.save.1, .2 and so on when that exists. The name is written to
// `path`. Returns the error of the last create tried.
int CreateRescueFile(const char* name, char* path, size_t size, int& handle);

// Flushes the directory entry of a rename to the disk; errors are ignored,
// as some file systems cannot sync a directory.
void SyncDirectoryOf(const char* path);
