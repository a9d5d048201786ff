// Box drawing: while it is on, the arrow keys draw line characters of code
// page 437 (0xB3..0xDA) that join the lines already standing around the cell.
#pragma once

#include "base/box_mode.h"

#include <cstdint>

enum BoxStyleValue : int {
    SingleStyle = 1,
    DoubleTopStyle = 2,  // horizontal lines double, vertical single
    DoubleSideStyle = 3, // horizontal single, vertical double
    DoubleStyle = 4,
    EraserStyle = 5, // writes blanks
};

// The direction of a drawing step.
enum BoxDirection : int {
    BoxLeft = 1,
    BoxUp = 2,
    BoxDown = 3,
    BoxRight = 4,
};

extern int BoxStyle; // BoxStyleValue

// Box drawing off, the single style.
void InitBoxDrawing();

// The side code of a line character: two bits per side (0 none, 1 single,
// 3 double), bits 0-1 below, 2-3 left, 4-5 above, 6-7 right; 0 for any
// other character.
uint8_t BoxSideCode(uint8_t ch);

// The character a step in `direction` draws in `style` (not the eraser) on a
// cell whose sides carry `sides`: the line weight each neighbour brings to
// that side of the cell, in side-code form.
uint8_t BoxCharFor(uint8_t sides, int style, int direction);

// Draws at the cursor and moves one cell; the result of that move.
int16_t BoxStep(int direction);
