// Sorting a run of lines in place: the nodes are relinked, never copied,
// with a merge sort on the node chain: stable, allocation-free and n log n,
// so a run of a hundred thousand lines sorts at once.
#pragma once

#include "text/pool_address.h"

#include <cstdint>

// True when line a must come after line b; `key` is the caller's.
using LineOrder = bool (*)(PoolAddr a, PoolAddr b, const void* key);

// Sorts `count` lines from the cursor line on (a real line) into the order
// `after` gives; on equal keys lines keep their order. The cursor stays on
// the run's first line, now holding whichever line sorts first, and the
// CurrentLine is not reloaded.
void SortLines(int32_t count, LineOrder after, const void* key);
