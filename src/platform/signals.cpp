#include "platform/signals.h"

#include "base/loop_state.h"

#include <signal.h>

namespace {

struct sigaction UserInterruptAction;
// A write past the file-size limit or into a closed pipe must fail with an
// error the writer reports ("Disk full.", "Write error."), not end the editor.
constexpr int IgnoredWriteSignals[] = {SIGXFSZ, SIGPIPE};
struct sigaction UserWriteSignalActions[2];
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
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int i = 0; i < 2; ++i)
        sigaction(IgnoredWriteSignals[i], &ignore, &UserWriteSignalActions[i]);
}

void RestoreSignals()
{
    if (Installed) {
        sigaction(SIGINT, &UserInterruptAction, nullptr);
        for (int i = 0; i < 2; ++i)
            sigaction(IgnoredWriteSignals[i], &UserWriteSignalActions[i], nullptr);
    }
    Installed = false;
}
