/*
 * Forwards each request through a pointer in PoolMemory, testing that pointer for null on every
 * call.
 */
#include "text/pool_memory.h"

PoolMemoryServices PoolMemory;

size_t PoolAvailableMemory()
{
    return PoolMemory.available != nullptr ? PoolMemory.available() : 0;
}

void* PoolMapMemory(size_t bytes)
{
    return PoolMemory.map != nullptr ? PoolMemory.map(bytes) : nullptr;
}

void PoolUnmapMemory(void* start, size_t bytes)
{
    // PoolDestroy also runs when no region is mapped, and start is then null.
    if (PoolMemory.unmap != nullptr && start != nullptr)
        PoolMemory.unmap(start, bytes);
}

bool PoolDiscardPages(void* start, size_t bytes)
{
    return PoolMemory.discard != nullptr && PoolMemory.discard(start, bytes);
}
