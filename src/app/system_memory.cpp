/*
 * Connects the line pool's memory hooks to the platform services before a pool is made, and at the
 * end of the run discards the used part of the pool in slices, one job for each.
 */
#include "app/system_memory.h"

#include "platform/memory_map.h"
#include "platform/worker_threads.h"
#include "text/line_pool.h"
#include "text/pool_memory.h"

#include <algorithm>

void HandSystemMemoryToPool()
{
    PoolMemory.available = AvailableMemory;
    PoolMemory.map = MapMemory;
    PoolMemory.unmap = UnmapMemory;
    PoolMemory.discard = DiscardPages;
}

void ReleasePoolMemory()
{
    // A slice of 16 MB or more for each processor.
    constexpr size_t SliceBytes = size_t(16) << 20;
    const size_t bytes = PoolUsedBytes();
    const int slices = int(std::min<size_t>(size_t(UsableProcessors()), bytes / SliceBytes + 1));
    // Below 16 MB the quotient is 0, so there is one slice and nothing is discarded here.
    if (PoolBase == nullptr || slices < 2)
        return;
    auto release = [&](int index) {
        const size_t from = bytes / size_t(slices) * size_t(index);
        // The last slice ends at bytes itself, which takes in the remainder of the division.
        const size_t to = index + 1 == slices ? bytes : from + bytes / size_t(slices);
        DiscardPages(PoolBase + from, to - from);
    };
    RunJobs(slices, release);
}
