// Errors of the command reader and the macro records ("Macro too long"). They
// are shown in an error box, which waits for Esc through the reader itself
// and so sits above it; the box is handed down at start-up.
#pragma once

#include <cstdint>

// Null: the error is not shown.
extern int16_t (*InputErrorReporter)(const char* text);

// Shows the error; 0, a command's failure result.
int16_t ReportInputError(const char* text);
