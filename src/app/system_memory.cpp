#include "app/system_memory.h"

#include "platform/memory_map.h"
#include "text/pool_memory.h"

void HandSystemMemoryToPool()
{
    PoolMemory.available = AvailableMemory;
    PoolMemory.map = MapMemory;
    PoolMemory.unmap = UnmapMemory;
    PoolMemory.discard = DiscardPages;
}
