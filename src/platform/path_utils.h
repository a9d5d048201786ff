// Names as the user types them, turned into the full paths the editor keeps.
#pragma once

#include <climits>
#include <cstddef>

// Skips blanks and tabs at `position`, ends the word at the next blank or
// tab by writing a NUL there, moves `position` past it and returns the word;
// nullptr when only blanks remain.
char* NextWord(char*& position);
// The text holds "*" or "?".
bool HasWildcard(const char* text);
// Cuts `path` just after its last "/"; a path without "/" becomes empty.
void DirectoryPart(char* path);
// 1-based position of the last "." of the last path component, or 0 when it
// has none. A leading dot names a hidden file, not an extension.
size_t ExtensionPosition(const char* path);
// `path` cut at its extension (if any) with `extension` (".bak") appended,
// into `out` of `outSize` bytes; false, with `out` empty, when it does not fit.
bool ReplaceExtension(const char* path, const char* extension, char* out, size_t outSize);
// A-Z become a-z; every other byte stays.
void LowerCase(char* text);

// Removes "." and ".." steps and doubled "/" from a path in place; ".." at
// the root stays at the root. Returns the new length.
size_t NormalizePath(char* path);

struct ResolvedPath {
    char pattern[PATH_MAX];   // full normalised path to look for; a directory becomes "dir/*"
    char directory[PATH_MAX]; // the full path up to and including its last "/"
    int error;                // 0: the name exists; DoesNotExist: not yet; else why it failed
};

// Turns a typed name into a full path: relative names start in the current
// directory, and at a prompt a leading "~/" means the home directory (the
// shell has already done that for the command line). A directory name, or an
// empty name, becomes that directory followed by "*". False when the name is
// too long for a path or its status cannot be read for another reason than
// its not existing.
bool ResolvePath(const char* typed, ResolvedPath& result, bool atPrompt);
