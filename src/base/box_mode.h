// Whether the arrow keys draw line characters instead of moving: the box
// drawing commands switch it, the status line shows it as "B".
#pragma once

extern bool BoxDrawOn;
