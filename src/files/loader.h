// Turning file names into FileBuffers, and reading a file the first time
// its buffer becomes current.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The history of every file-name prompt. At start-up it collects the names
// of the command line, joined by single blanks, as long as they fit.
extern char LastFileNames[PATH_MAX];
// Set while one of the all-files commands runs: a file that was never read
// is not read when it becomes current, only quit.
extern bool AllFilesRunning;

// The scrap macro read by the -E option: up to 504 bytes of its file as they
// are (length, key, code). The macro code plays it once when editing begins.
constexpr size_t ScrapMacroImageSize = 504;
extern uint8_t ScrapMacroImage[ScrapMacroImageSize];
extern size_t ScrapMacroImageLength; // 0: no -E file was read

// One word for the loader from the command line: an -N, -E or -L option
// with its value (the option letter and value as typed, "-N40"), or a file
// name, wildcard or directory. A word after "--" is always a name, even when
// it starts with "-". A lone "-" stands for standard input: `text` then holds
// the bytes read from it, which become a buffer without a name.
struct StartToken {
    std::string text;
    bool option = false;
    bool standardInput = false;
};

// Loads the macro file an -L option names. The macro commands sit above the
// file commands, so start-up sets it; null: -L does nothing.
extern bool (*MacroFileLoader)(const char* name);

void InitLoader();

enum class LoadSource : uint8_t {
    CommandLine, // the words the program was started with
    Prompt,      // the answer to "File to edit:"
};

// One word of a file list: an option (-N40, -Efile, -Lfile) or a name; or,
// from the command line only, the text of standard input, `length` bytes.
struct LoadToken {
    const char* text;
    bool option;
    bool standardInput = false;
    size_t length = 0;
};

// The start-up's hand-over: the loader words of the command line, in order.
void LoadCommandLine(const std::vector<StartToken>& tokens);
// The answer of the Load prompt: blank-separated words, options among them.
int OpenFileList(char* text);
// Opens a buffer for every name; the first one is made current and read.
// Returns 0 when it was, LoadOutOfMemory when memory ran out,
// LoadNothingOpened when no file could be opened, otherwise the result of
// PrepareCurrentFile.
int OpenFileTokens(const LoadToken* tokens, size_t count, LoadSource source);
// Reads the current file if that has not happened yet, and puts the cursor
// on line 1. Returns 0, 1 (not read: an all-files command runs),
// LoadCannotOpen (the file was quit), LoadOutOfMemory, or a read's errno.
int PrepareCurrentFile();
