// The file commands: loading, switching, quitting and saving files.
#pragma once

#include <cstdint>

// 79: quits the current file without asking. Returns 1.
int16_t QuitNow();
// 82: saves the current file, changed or not.
int16_t SaveFile();
