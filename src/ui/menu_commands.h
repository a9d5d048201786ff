// The commands of the menu bar.
#pragma once

#include <cstdint>

// 120: runs the menu bar. Returns the picked CommandId, which becomes the
// next command, or NoCommand when nothing was picked; both count as success.
int16_t MainMenu();

// 118: opens the menu bar when EscapeOpensMenu is on; otherwise does nothing
// and returns 1.
int16_t Escape();
