// The program's command line:
//
//   tavlo [-Nline] [+line] [-Efile] [-Lfile] [--settings FILE] [--keys FILE]
//         [--headless] [--size COLSxROWS] [--dump FILE] [--dump-attributes FILE]
//         [--dump-cursor FILE] [--print-settings] [--help] [--version]
//         [--] [file ...] [-]
//
// The double-dash options choose how the editor runs; -N (or +N), -E, -L,
// the file names and a lone "-" for standard input are handed on, in their
// order, to the loader.
#pragma once

#include "files/loader.h"

#include <cstddef>
#include <string>
#include <vector>

struct StartOptions {
    std::vector<StartToken> loaderTokens;
    std::vector<std::string> settingsPaths; // each --settings, in order
    std::string keysPath;                   // --keys; empty when not given
    std::string dumpPath;                   // --dump; empty when not given
    std::string attributeDumpPath;          // --dump-attributes; empty when not given
    std::string cursorDumpPath;             // --dump-cursor; empty when not given
    bool headless = false;
    bool sizeGiven = false;
    size_t poolBytes = 0; // --pool-kb, in bytes; 0: the memory available
    int cols = 80;        // --size, for the headless screen
    int rows = 25;
    bool printSettings = false;
    bool help = false;
    bool version = false;
};

// The limits of --size: smaller screens cannot hold the editor's frame and
// a window, larger ones are surely a typing error.
constexpr int MinScreenCols = 20;
constexpr int MaxScreenCols = 1000;
constexpr int MinScreenRows = 5;
constexpr int MaxScreenRows = 1000;

// The limits of --pool-kb: the editor needs a few buffers to start; pool
// addresses reach 32 GB.
constexpr size_t MinPoolKb = 64;
constexpr size_t MaxPoolKb = size_t(32) << 20;

// Reads argv[1..argc-1]. On a bad option or a missing value returns false
// with a one-line `error` ("unknown option --frobnicate").
bool ParseCommandLine(int argc, const char* const* argv, StartOptions& options, std::string& error);

// The text of --help.
extern const char UsageText[];
