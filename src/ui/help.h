// The help screen: the summary of commands and keys over the whole screen.
#pragma once

#include <cstdint>

// Draws the help text in HelpColor from the top row down, each line cut to
// the screen width and filled out to it; rows below the text keep what they
// showed. Waits for one key, which is only consumed. Returns 1. Run through
// the wrapper that gives the editor its screen back.
int16_t ShowHelp();
