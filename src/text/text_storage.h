// A fresh text store: a new pool and empty rings, as at start-up.
#pragma once

#include <cstddef>

// Replaces the pool by one of `poolCapacity` bytes (0: all the memory the
// pool may take) and resets every text-storage global. False when the pool
// cannot be had.
bool InitTextStorage(size_t poolCapacity);
