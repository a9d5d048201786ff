/*
 * Turns a count into shared loop state: MacroRepeatCount for a macro that ended, or RepeatCount
 * and DispatchCommand for a single command.
 */
#include "macro/repeat_command.h"

#include "base/events.h"
#include "base/loop_state.h"
#include "base/macro_state.h"
#include "base/text_utils.h"
#include "ui/prompt_line.h"

#include <algorithm>
#include <cstring>

uint16_t LastRepeatCount = 0;

void InitRepeatCommand()
{
    LastRepeatCount = 0;
}

int16_t RepeatPrevious(uint16_t count)
{
    LastRepeatCount = count;
    CommandId previous = PreviousEvent.command;
    // While a macro plays, even a previous PlayMacro takes the ordinary path below.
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

int16_t RepeatCmd()
{
    // Five bytes: at most four digits, so the count always fits.
    char number[FormatNumberSize];
    FormatNumber(LastRepeatCount, number);
    char answer[5] = {};
    // Copies at most four characters; the zeroed array supplies the terminator.
    std::memcpy(answer, number, std::min(std::strlen(number), sizeof answer - 1));
    // A result of 0 or less leaves LastRepeatCount and the loop state untouched.
    if (PromptLine("Repeat the previous command how many times?", answer, nullptr, sizeof answer,
                   true) <= 0)
        return 0;
    return RepeatPrevious(uint16_t(ParseNumber(answer)));
}
