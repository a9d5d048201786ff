// The handlers of the search commands.
#pragma once

#include <cstdint>

int16_t Search();     // 107
int16_t Replace();    // 108
int16_t SearchNext(); // 109: the last Search or Replace once more
