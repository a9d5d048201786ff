// Signals the editor takes over while it runs.
//
// Ctrl-Break is SIGINT: its handler only sets Interrupted, whether the
// terminal sent it or another process did, and the system call it broke into
// goes on, so it never ends the editor.
#pragma once

// Installs the SIGINT handler and ignores SIGXFSZ and SIGPIPE, keeping the
// actions found for RestoreSignals. A child program must not inherit the
// ignored signals: they are put back (or reset in the child) before exec.
void InstallSignals();
// Puts back the actions found at InstallSignals.
void RestoreSignals();
