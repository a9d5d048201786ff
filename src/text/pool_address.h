// Pool addresses: 32-bit offsets into the line pool, in 8-byte units.
#pragma once

#include <cstddef>
#include <cstdint>

// 0 is the null address; the pool never hands out its first unit.
using PoolAddr = uint32_t;
constexpr PoolAddr NullAddr = 0;
