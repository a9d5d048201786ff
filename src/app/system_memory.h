// Hands the system's memory services to the line pool: the only way the
// text layer gets memory, so every program that stores text (the editor,
// the tests, the benchmarks) calls it before making a pool.
#pragma once

void HandSystemMemoryToPool();
