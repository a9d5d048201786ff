#include "app/command_table.h"

#include "display/windows.h"
#include "edit/block_commands.h"
#include "edit/box_commands.h"
#include "edit/edit_commands.h"
#include "files/file_commands.h"
#include "macro/macro_commands.h"
#include "macro/macro_files.h"
#include "macro/macro_modes.h"
#include "macro/repeat_command.h"
#include "print/print_commands.h"
#include "search/search_commands.h"
#include "shell/shell_commands.h"
#include "ui/ascii_chart.h"
#include "ui/menu_commands.h"
#include "windows/window_commands.h"

// Each subsystem's handlers are declared in its *_commands.h header.

int16_t DoNothing()
{
    return 0;
}

constexpr CommandRow CommandTable[CommandCount] = {
#define TAVLO_COMMAND_ROW(id, name, handler) {CommandId::name, #name, handler},
    TAVLO_COMMANDS(TAVLO_COMMAND_ROW)
#undef TAVLO_COMMAND_ROW
};

// The handler of a command is the row at its id, so the list must give every
// id from 0 up once and in order: a number skipped, repeated or out of place
// would run another command's handler.
constexpr bool EveryRowStandsAtItsId()
{
    for (int row = 0; row < CommandCount; ++row)
        if (int(CommandTable[row].id) != row)
            return false;
    return true;
}
static_assert(EveryRowStandsAtItsId(), "the command list gives each id once, in order from 0");

int16_t RunTableCommand(CommandId id)
{
    return CommandTable[uint8_t(id)].handler();
}
