/*
 * Passes a command id through a hook that starts out null.
 */
#include "base/command_runner.h"

int16_t (*CommandRunner)(CommandId id) = nullptr;

int16_t RunCommand(CommandId id)
{
    return CommandRunner != nullptr ? CommandRunner(id) : 0;
}
