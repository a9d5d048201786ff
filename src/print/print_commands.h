// Printing the current file or its block, a lone form feed, and the page
// layout prompts.
#pragma once

#include <cstdint>

// Prints the file (or, with blockOnly, the block of the current file) in
// pages; 1 when the run completed, 0 after Escape, a printer failure or
// without a block. The cursor line is the same afterwards.
int16_t PrintRun(bool blockOnly);

int16_t PrintAllCommand();
int16_t PrintBlockCommand();
int16_t SendFormfeedCommand();
int16_t SetPrintLeftMarginCommand();
int16_t SetPrintPageLengthCommand();
int16_t SetPrintTopMarginCommand();
int16_t SetPrintBottomMarginCommand();
