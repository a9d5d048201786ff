// The dispatch table: one row per CommandId, in id order.
#pragma once

#include "base/command_id.h"

#include <cstdint>

// Handlers take no arguments and return non-zero when they did their work.
using CommandHandler = int16_t (*)();

struct CommandRow {
    CommandId id;
    const char* name;
    CommandHandler handler;
};

extern const CommandRow CommandTable[CommandCount];

// Calls the handler of a command and returns its result; start-up makes it
// the CommandRunner everything below the table runs commands through.
int16_t RunTableCommand(CommandId id);

// The handler of the reserved ids and of those the command reader handles
// itself (Literal, PlayMacro, Prefix, NoCommand).
int16_t DoNothing();
