// Putting a file's new text on disk without ever leaving a moment with
// neither the old text nor the new: the new text goes to a fresh hidden file
// beside the old one, is flushed to the disk, and is then renamed over it in
// one step. Where the rename would change what the file is (a second hard
// link, an owner this user cannot give, a directory that takes no new file)
// the text is written over the old one in place instead, with a copy of the
// old text kept beside it first where the directory allows.
#pragma once

#include "platform/temp_names.h"

#include <climits>
#include <cstddef>

// The file a save writes: `name` itself, or the file its chain of symbolic
// links leads to, so that a link stays a link. False (ELOOP, ENAMETOOLONG in
// `error`) when the chain cannot be followed.
bool SaveTargetPath(const char* name, char* target, size_t size, int& error);

// Creates the temporary file beside `target`, exclusively and never through a
// link, with the target's permission bits, owner and group; a new file gets
// the bits a plain create would. The name is written to `tempName`. Returns
// the error of the create, or EMLINK (the target has more links than its
// name) or EPERM (its owner or group cannot be given to this user's new
// file) where a rename would not keep the file what it was.
int CreateReplacement(const char* target, char* tempName, size_t size, int& handle);

// Makes `backup` hold the text `target` has now: any old backup is deleted,
// then a hard link is made, or a copy where the file system cannot link or
// `copy` asks for one (the target is about to be written in place, which a
// link would follow). False when no backup could be made; a file whose
// backup name is its own name gets none, and stays as it is.
bool MakeBackup(const char* target, const char* backup, bool copy);

// Keeps a copy of `target`'s text beside it under its temporary name, the
// name written to `copy`; false when the directory or the disk refuses it.
bool CopyAside(const char* target, char* copy, size_t size);

// Opens the existing file `target` to write its new text over the old one
// from its start, in place: its links, owner and group stay as they are.
int OpenForOverwrite(const char* target, int& handle);
// Ends the file where the writing got to, cutting off what is left of the
// old text, and flushes it to the disk.
int CutAtPosition(int handle);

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
