// The printer on Linux: a file the printed bytes are appended to, or a pipe
// to a print spooler command (`lpr` by default).
#pragma once

// Opens the printer: the file named `file` (created when missing, appended
// to) when the name is not empty, else a pipe into `command`, run by /bin/sh
// with the user's signals and its output sent to /dev/null so that it cannot
// write over the editor's screen. Returns the handle to write to, or -1.
int OpenPrinter(const char* file, const char* command);
// Closes the handle and, for a spooler, waits for it. False when the spooler
// could not be started or ended with a failure status (the printed text then
// did not reach the printer).
bool ClosePrinter(int handle);
