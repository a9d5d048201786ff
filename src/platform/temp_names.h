// The hidden temporary files a save or a rescue writes beside a file: named
// after the file and this run, so that one left behind by a run that was
// killed is recognisably Tavlo's, and known to belong to that file.
#pragma once

#include <cstddef>

// Made at start-up from the time of day and the process: the part of the
// temporary names that tells this run's files from another's.
extern char TempBaseName[48];
void MakeTempBaseName();

// The temporary name for `path`'s new text: ".NAME" followed by TempBaseName
// and ".qqq" in the same directory, with "-N" added from the second attempt
// on (a very long NAME is cut, so the name still fits a directory entry).
// False when it does not fit `size`.
bool TempNameFor(const char* path, int attempt, char* out, size_t size);

// Deletes the temporary files of `path` left by runs that have ended: those
// named after it by TempNameFor with another run's TempBaseName, owned by
// this user, and made before this run started or by a process that is gone.
// A run still writing one now is neither, so its file is kept.
void RemoveStaleTempFiles(const char* path);
