// The signals the terminal backend takes over while the editor runs.
//
// Nothing is drawn or saved inside a handler. SIGWINCH, SIGTERM, SIGHUP,
// SIGTSTP and SIGCONT only note that they came and wake the key wait
// through a pipe; the backend acts on them there, and the main loop takes a
// termination up after every command too. A crash signal (SEGV,
// BUS, FPE, ILL, ABRT, and the other signals whose default is a core dump:
// QUIT, TRAP, SYS, XCPU) gives the terminal back with async-signal-safe calls
// and is raised again with the handler found before, so the crash still
// dumps core (or reaches the sanitizer's report). SIGINT, Ctrl-Break, has
// its own handler in signals.h.
#pragma once

#include <csignal>

// What came since the last look.
struct PendingSignals {
    bool resized = false; // SIGWINCH
    int terminate = 0;    // SIGTERM or SIGHUP, 0 for none
    bool stop = false;    // SIGTSTP sent from outside
    bool resumed = false; // SIGCONT
};

// Installs the handlers and the wake-up pipe; false when the pipe cannot
// be had (then nothing is installed).
bool InstallTerminalSignals();
// Puts back the handlers found at install time and closes the pipe.
void RemoveTerminalSignals();

// The descriptor the key wait polls besides the terminal: readable when
// a signal came.
int SignalWakeFd();

// Takes (and clears) what came, emptying the pipe.
PendingSignals TakePendingSignals();

// Whether SIGTERM or SIGHUP came: the editor is to end. The signal also
// sets Interrupted, so that a long command stops as at Ctrl-Break.
bool TerminationPending();

// Holds back every signal that could end or stop the process, for good: what
// comes after it (a second hang-up, a SIGTERM) waits, and goes with the exit.
void BlockEndingSignals();

// Stops the process the way SIGTSTP's default would; returns once it is
// continued. The caller gives the terminal back before and takes it again after.
void StopHere();
