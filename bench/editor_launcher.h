// Running the program's own binary from a benchmark: the whole editor as a
// user starts it, with its peak memory and its time in the kernel.
#pragma once

#include <string>
#include <vector>

// How one run of a program ended.
struct ProgramRun {
    int status = -1;          // as waitpid gives it
    long peakKilobytes = 0;   // peak resident memory
    double systemSeconds = 0; // CPU time in the kernel
    double userSeconds = 0;   // CPU time in the program itself
};

// The program's binary, beside the benchmark's.
std::string EditorBinary();

// Runs the program with these arguments (the first names it) and waits for
// it; false when the helper that starts programs is gone.
bool RunProgram(const std::vector<std::string>& arguments, ProgramRun& run);
