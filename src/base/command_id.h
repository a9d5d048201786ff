// CommandId: the number of an editor command, 0..184.
#pragma once

#include "base/command_list.h"

#include <cstdint>

enum class CommandId : uint8_t {
#define TAVLO_COMMAND_ENUM(id, name, handler) name = id,
    TAVLO_COMMANDS(TAVLO_COMMAND_ENUM)
#undef TAVLO_COMMAND_ENUM
};

// One for each row of the list.
#define TAVLO_COMMAND_ONE(id, name, handler) +1
constexpr int CommandCount = 0 TAVLO_COMMANDS(TAVLO_COMMAND_ONE);
#undef TAVLO_COMMAND_ONE
