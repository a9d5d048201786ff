// Where the line pool and its free-block index get their memory. The text
// layer knows no operating system: start-up hands it the system's services
// (a test may hand it its own), and nothing is mapped before that.
#pragma once

#include <cstddef>

struct PoolMemoryServices {
    // Bytes a new program may have without swapping; 0 when unknown.
    size_t (*available)() = nullptr;
    // Zero-filled memory, backed only where touched; nullptr when refused.
    void* (*map)(size_t bytes) = nullptr;
    void (*unmap)(void* start, size_t bytes) = nullptr;
    // Hands the whole pages inside back to the system; they read as zeros
    // when touched again. False on failure.
    bool (*discard)(void* start, size_t bytes) = nullptr;
};

extern PoolMemoryServices PoolMemory;

// Each service, or its harmless stand-in while none is set: no memory
// available, no mapping, nothing to give back.
size_t PoolAvailableMemory();
void* PoolMapMemory(size_t bytes);
void PoolUnmapMemory(void* start, size_t bytes);
bool PoolDiscardPages(void* start, size_t bytes);
