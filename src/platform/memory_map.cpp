/*
 * Wraps the kernel calls that report free memory, map and unmap regions, and fill or drop their
 * pages. FillPages and DiscardPages accept a range that starts or ends inside a page and act on
 * just the whole pages within it.
 */
#include "platform/memory_map.h"

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

size_t AvailableMemory()
{
    FILE* meminfo = std::fopen("/proc/meminfo", "r");
    if (meminfo) {
        char line[256];
        unsigned long long kib = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, meminfo))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        std::fclose(meminfo);
        if (found)
            return size_t(kib) * 1024;
    }
    // Kernels before 3.14 lack MemAvailable; free pages are the nearest figure.
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a figure it lacks, which becomes 0 here.
    return pages > 0 && pageSize > 0 ? size_t(pages) * size_t(pageSize) : 0;
}

void* MapMemory(size_t bytes)
{
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    madvise(start, bytes, MADV_NOHUGEPAGE);
    return start;
}

void UnmapMemory(void* start, size_t bytes)
{
    if (start)
        munmap(start, bytes);
}

void FillPages(void* start, size_t bytes)
{
    size_t pageSize = size_t(sysconf(_SC_PAGESIZE));
    // Rounds the start up and the end down: with 4096-byte pages, start 0x1100 and 0x3000 bytes
    // give 0x2000 to 0x4000, two pages.
    uintptr_t first = (uintptr_t(start) + pageSize - 1) & ~(pageSize - 1);
    uintptr_t last = (uintptr_t(start) + bytes) & ~(pageSize - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

bool DiscardPages(void* start, size_t bytes)
{
    size_t pageSize = size_t(sysconf(_SC_PAGESIZE));
    // Rounding inwards matters here: dropping a page shared with neighbouring data would wipe that
    // data too.
    uintptr_t first = (uintptr_t(start) + pageSize - 1) & ~(pageSize - 1);
    uintptr_t last = (uintptr_t(start) + bytes) & ~(pageSize - 1);
    if (last <= first)
        return true; // no whole page inside: nothing to hand back
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0;
}
