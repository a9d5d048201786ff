/*
 * Holds the loop's shared state; InitLoopState restores the same values the definitions give, so a
 * later run starts like the first.
 */
#include "base/loop_state.h"

CommandId DispatchCommand = CommandId::NoCommand;
int16_t LastResult = 0;
uint16_t RepeatCount = 0;
uint16_t MacroRepeatCount = 0;
volatile std::sig_atomic_t Interrupted = 0;
bool BackToStartScreen = false;

void InitLoopState()
{
    DispatchCommand = CommandId::NoCommand;
    LastResult = 0;
    RepeatCount = 0;
    MacroRepeatCount = 0;
    Interrupted = 0;
    BackToStartScreen = false;
}
