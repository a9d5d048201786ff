// The commands of the screen subsystem.
#pragma once

#include <cstdint>

// Every other window goes; the current one takes the whole text area.
int16_t OneWindow();

// 20: the pick list of all 256 character codes; 0 when the line pool cannot
// hold it.
int16_t AsciiChart();
