#include "platform/signals.h"

#include "core/loop_state.h"

#include <signal.h>

namespace {

struct sigaction UserInterruptAction;
bool Installed = false;

void OnInterrupt(int)
{
    Interrupted = 1;
}

} // namespace

void InstallSignals()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // Restarting the broken call is what makes Ctrl-C and Ctrl-Break harmless
    // in the middle of a read or a write.
    action.sa_flags = SA_RESTART;
    Installed = sigaction(SIGINT, &action, &UserInterruptAction) == 0;
}

void RestoreSignals()
{
    if (Installed)
        sigaction(SIGINT, &UserInterruptAction, nullptr);
    Installed = false;
}
