// The memory of the undo history: growable byte arrays outside the line pool.
//
// The history never takes the pool's memory, so an edit never fails for it
// and every figure of the pool stays what it would be without undo. All the
// arrays count against one budget, UndoMemory kilobytes: an array that would
// pass it (or that the system refuses) first has the oldest steps of every
// history dropped.
#pragma once

#include <cstddef>
#include <cstdint>

struct HistoryBytes {
    uint8_t* data = nullptr;
    size_t size = 0;     // bytes in use
    size_t capacity = 0; // bytes allocated

    HistoryBytes() = default;
    HistoryBytes(HistoryBytes&& other) noexcept;
    HistoryBytes& operator=(HistoryBytes&& other) noexcept;
    HistoryBytes(const HistoryBytes&) = delete;
    HistoryBytes& operator=(const HistoryBytes&) = delete;
    ~HistoryBytes();
};

// Room for `needed` bytes in all, made by dropping old steps (never the step
// that owns `bytes`); false when even that is not enough.
bool GrowHistoryBytes(HistoryBytes& bytes, size_t needed);
// Room for `more` bytes past `size`, as GrowHistoryBytes makes it. Every
// recorded line asks: the room there is is seen without a call.
inline bool ReserveHistoryBytes(HistoryBytes& bytes, size_t more)
{
    return bytes.size + more <= bytes.capacity || GrowHistoryBytes(bytes, bytes.size + more);
}
// Appends; false (and nothing appended) as for ReserveHistoryBytes.
bool AppendHistoryBytes(HistoryBytes& bytes, const void* data, size_t count);
void FreeHistoryBytes(HistoryBytes& bytes);

// Bytes allocated by all the arrays together.
size_t HistoryBytesInUse();
