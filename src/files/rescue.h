// Keeping the user's text when the editor is ended from outside.
#pragma once

// Writes every file buffer with unsaved changes (the CurrentLine's edit
// included) to a new file named after it with ".save" appended, never over
// the original and never over an existing file (a number is added then); a
// buffer whose directory refuses it gets one more try in the home directory.
// A copy is complete under its name, or not there at all.
// Each name written, or each file that could not be kept, is told on
// standard error. Takes no memory from the pool, so it works however full the
// pool is. Runs once the terminal has been given back (SaveBeforeForcedExit).
void RescueModifiedBuffers();
