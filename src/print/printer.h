// The printer a print run writes to, byte by byte, and the first failure.
#pragma once

#include <cstdint>

extern int PrinterHandle;  // -1 when the printer could not be opened
extern bool PrinterFailed; // set by the first failed write of the run

void InitPrinter();

// Opens the printer for a run (PrinterFile, else a pipe to PrinterCommand)
// with PrinterFailed cleared; a printer that cannot be opened is the run's
// failure, shown at once.
void StartPrinterRun();
// Closes the printer; a spooler that could not run or failed is the run's
// failure when none was shown before. False when the run failed.
bool EndPrinterRun();

// Writes one byte; false at once after a failure. The first failure shows
// "Printer error." and sets PrinterFailed.
bool PrintChar(uint8_t byte);
// Sends n CR LF pairs, stopping at the first failure.
void PrintNewlines(int n);
