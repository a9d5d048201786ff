// Signals the editor takes over while it runs.
//
// Ctrl-Break is SIGINT: its handler only sets Interrupted, whether the
// terminal sent it or another process did, and the system call it broke into
// goes on, so it never ends the editor.
#pragma once

// Installs the SIGINT handler, keeping the one found for RestoreSignals.
void InstallSignals();
// Puts back the handler found at InstallSignals.
void RestoreSignals();
