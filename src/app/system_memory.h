// Hands the system's memory services to the line pool: the only way the
// text layer gets memory, so every program that stores text (the editor,
// the tests, the benchmarks) calls it before making a pool.
#pragma once

void HandSystemMemoryToPool();

// Gives the line pool's memory back to the system at the end of the run, on
// several threads at once: a large file's pages are many, and the system
// frees them one after another when the program ends. The pool holds
// nothing afterwards.
void ReleasePoolMemory();
