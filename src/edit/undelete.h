// The undelete stack of the current file: deleted lines and line pieces,
// newest last.
#pragma once

#include <cstdint>

// Pushes a whole deleted line; false when it could not be stored (out of
// memory), so the caller keeps the line. A buffer without an undelete stack
// stores nothing and succeeds.
bool StoreUndeleteLine(const uint8_t* text, int length);
