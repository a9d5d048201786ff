// The handlers of the box-drawing commands.
#pragma once

#include <cstdint>

int16_t ToggleBoxDraw(); // 116
int16_t ToggleBoxType(); // 117: the style from the "Box Style" list
