/*
 * Repeats the previous command by making its event current again with a new count; outside macro
 * playback, a macro or scrap gets the count through MacroRepeatCount instead.
 */
#include "core/repeat_command.h"

#include "core/events.h"
#include "core/loop_state.h"
#include "macro/macro_state.h"

uint16_t LastRepeatCount = 0;

void InitRepeatCommand()
{
    LastRepeatCount = 0;
}

int16_t RepeatPrevious(uint16_t count)
{
    LastRepeatCount = count;
    CommandId previous = PreviousEvent.command;
    if (!MacroPlaying &&
        (previous == CommandId::PlayMacro || previous == CommandId::ExecuteScrap)) {
        MacroRepeatCount = count;
        return 1;
    }
    CurrentEvent = PreviousEvent;
    RepeatCount = count;
    DispatchCommand = CurrentEvent.command;
    return 1;
}
