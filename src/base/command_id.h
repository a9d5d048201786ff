// CommandId: the number of an editor command, 0..184.
#pragma once

#include "base/command_list.h"

#include <cstdint>

enum class CommandId : uint8_t {
#define TAVLO_COMMAND_ENUM(id, name, handler) name = id,
    TAVLO_COMMANDS(TAVLO_COMMAND_ENUM)
#undef TAVLO_COMMAND_ENUM
};

constexpr int CommandCount = 185;
