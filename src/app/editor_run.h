// Start-up, the run and shut-down of the editor, in their fixed order.
#pragma once

#include "app/command_line.h"

#include <climits>
#include <cstddef>
#include <vector>

// The directory current at start-up, ending with "/"; put back at exit when
// RestoreStartDirectory is on.
extern char StartDirectory[PATH_MAX];

// The exit status when the editor cannot get the memory it needs to start.
constexpr int NoMemoryStatus = 3;

// Gives every subsystem its start values, in start-up order, so a test can
// begin with a fresh editor in-process. The settings are left as they are
// (their defaults and overrides are set before).
void InitEditorState();

// The two system buffers every run starts with: the scrap (ScrapBuffer) and
// the work buffer (WorkBuffer). False when memory does not suffice; the
// creation has shown "Out of memory".
bool MakeSystemBuffers();

// The start sequence on the backend in ActiveBackend, up to the first turn
// of the loop: the line pool (`poolCapacity` bytes; 0 takes what the system
// grants), the system buffers, the start screen, the first window, the
// command line's files. False when memory does not suffice ("Not enough
// memory" on standard error); the part of shut-down that applies has then
// run.
bool StartUp(const std::vector<StartToken>& loaderTokens, size_t poolCapacity);

// The shut-down after the loop: screen size, directory, text area, the
// --dump file, the user's screen, the signals.
void ShutDown();

// StartUp, the main loop and ShutDown; the exit status (0, or
// NoMemoryStatus).
int RunEditor(const std::vector<StartToken>& loaderTokens, size_t poolCapacity);
