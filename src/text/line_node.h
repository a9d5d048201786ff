// LineNode: one stored line in the pool.
#pragma once

#include "text/line_pool.h"

#include <cstdint>
#include <cstring>

constexpr int MaxLineLength = 512; // columns, and under cp437 bytes too
// The most bytes a line's stored form holds under utf8: 512 columns of
// four-byte characters. A line of combining marks may need more; it is cut
// where its columns stop fitting.
constexpr int MaxLineBytes = 4 * MaxLineLength;
constexpr uint16_t FragmentFlag = 0x8000; // undelete entry holding a piece of a line
constexpr unsigned NodeHeaderSize = 10;

// next (4 bytes), prev (4 bytes), length (2 bytes), then the text; no terminator.
struct LineNodeHeader {
    PoolAddr next;
    PoolAddr prev;
    uint16_t length; // bits 0..14 text bytes; bit 15 FragmentFlag
} __attribute__((packed));
static_assert(sizeof(LineNodeHeader) == NodeHeaderSize);

inline LineNodeHeader* Node(PoolAddr addr)
{
    return PoolAt<LineNodeHeader>(addr);
}
inline uint8_t* NodeText(PoolAddr addr)
{
    return static_cast<uint8_t*>(PoolPointer(addr)) + NodeHeaderSize;
}
inline int NodeLength(PoolAddr addr)
{
    return Node(addr)->length & 0x7FFF;
}

// Bytes of pool a node of this text length takes: header plus text, rounded up to 8.
constexpr size_t NodeBlockSize(unsigned length)
{
    return ((length & 0x7FFF) + 17) & ~size_t(7);
}
