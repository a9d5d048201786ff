#include "text/undo_memory.h"

#include "base/settings.h"
#include "text/undo_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

size_t BytesInUse = 0;

// Small steps are the common ones: their arrays start small and double.
constexpr size_t FirstCapacity = 64;

size_t Budget()
{
    return size_t(Settings.UndoMemory) * 1024;
}

// The bytes a new capacity adds to what is in use fit the budget, dropping
// old steps as long as that helps.
bool MakeRoom(const HistoryBytes& owner, size_t growth)
{
    while (BytesInUse + growth > Budget()) {
        if (!DropOldestStep(&owner))
            return false;
    }
    return true;
}

} // namespace

HistoryBytes::HistoryBytes(HistoryBytes&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)),
      capacity(std::exchange(other.capacity, 0))
{
}

HistoryBytes& HistoryBytes::operator=(HistoryBytes&& other) noexcept
{
    if (this != &other) {
        FreeHistoryBytes(*this);
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

HistoryBytes::~HistoryBytes()
{
    FreeHistoryBytes(*this);
}

bool GrowHistoryBytes(HistoryBytes& bytes, size_t needed)
{
    if (needed <= bytes.capacity)
        return true;
    // Doubling keeps a million appends cheap; near the budget only what is
    // needed is asked for.
    size_t wanted = std::max({needed, bytes.capacity * 2, FirstCapacity});
    if (!MakeRoom(bytes, wanted - bytes.capacity)) {
        wanted = needed;
        if (!MakeRoom(bytes, wanted - bytes.capacity))
            return false;
    }
    void* grown = std::realloc(bytes.data, wanted);
    while (grown == nullptr) {
        if (!DropOldestStep(&bytes))
            return false;
        grown = std::realloc(bytes.data, wanted);
    }
    BytesInUse += wanted - bytes.capacity;
    bytes.data = static_cast<uint8_t*>(grown);
    bytes.capacity = wanted;
    return true;
}

bool AppendHistoryBytes(HistoryBytes& bytes, const void* data, size_t count)
{
    if (!ReserveHistoryBytes(bytes, count))
        return false;
    if (count != 0)
        std::memcpy(bytes.data + bytes.size, data, count);
    bytes.size += count;
    return true;
}

void FreeHistoryBytes(HistoryBytes& bytes)
{
    std::free(bytes.data);
    BytesInUse -= bytes.capacity;
    bytes.data = nullptr;
    bytes.size = 0;
    bytes.capacity = 0;
}

size_t HistoryBytesInUse()
{
    return BytesInUse;
}
