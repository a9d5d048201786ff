// Standard input as the text of a buffer (`tavlo -`): the text is read
// whole before the editor starts, and the keys then come from the terminal,
// which takes standard input's place for the rest of the run (the shell and
// programs run from the editor get it there too).
#pragma once

#include <string>

// Opens the controlling terminal for reading and writing. Returns the error
// of the open (the process has no terminal), 0 with `handle` set otherwise.
int OpenControllingTerminal(int& handle);

// Whether standard input is a terminal, where the text is typed and ended
// with the terminal's end-of-file key.
bool StandardInputIsTerminal();

// Reads standard input to its end into `text`; 0, or the error of a read.
int ReadStandardInput(std::string& text);

// Puts `handle` in standard input's place and closes it; 0 or the error.
int MakeStandardInput(int handle);
