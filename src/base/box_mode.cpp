/*
 * Holds the box drawing switch, which is off at start.
 */
#include "base/box_mode.h"

bool BoxDrawOn = false;
