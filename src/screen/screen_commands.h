// The commands of the screen subsystem.
#pragma once

#include <cstdint>

// Every other window goes; the current one takes the whole text area.
int16_t OneWindow();
