#include "platform/terminal_signals.h"

#include "base/loop_state.h"
#include "platform/terminal_modes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t ResizeCame = 0;
volatile std::sig_atomic_t TerminateCame = 0;
volatile std::sig_atomic_t StopCame = 0;
volatile std::sig_atomic_t ContinueCame = 0;

int WakePipe[2] = {-1, -1};

constexpr int NotingSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};
// Those whose default is a core dump. SIGQUIT has no key while the editor
// runs, but may still come from outside.
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL, SIGABRT,
                                SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};

struct sigaction NotingBefore[sizeof NotingSignals / sizeof NotingSignals[0]];
struct sigaction CrashBefore[sizeof CrashSignals / sizeof CrashSignals[0]];
bool Installed = false;

void Wake()
{
    int saved = errno;
    char c = 's';
    (void)!write(WakePipe[1], &c, 1);
    errno = saved;
}

void OnNotingSignal(int sig)
{
    switch (sig) {
    case SIGWINCH:
        ResizeCame = 1;
        break;
    case SIGTERM:
    case SIGHUP:
        TerminateCame = sig;
        // A long command stops as at Ctrl-Break, so that the editor can end.
        Interrupted = 1;
        break;
    case SIGTSTP:
        StopCame = 1;
        break;
    case SIGCONT:
        ContinueCame = 1;
        break;
    default:
        break;
    }
    Wake();
}

void OnCrashSignal(int sig)
{
    EmergencyRestore();
    for (size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i)
        if (CrashSignals[i] == sig)
            sigaction(sig, &CrashBefore[i], nullptr);
    // Delivered again as soon as this handler returns, to the handler found
    // before (or the default action).
    raise(sig);
}

bool OpenPipe()
{
    if (pipe(WakePipe) != 0)
        return false;
    for (int fd : WakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

} // namespace

bool InstallTerminalSignals()
{
    if (Installed)
        return true;
    if (!OpenPipe())
        return false;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnNotingSignal;
    for (size_t i = 0; i < sizeof NotingSignals / sizeof NotingSignals[0]; ++i)
        sigaction(NotingSignals[i], &action, &NotingBefore[i]);
    action.sa_handler = OnCrashSignal;
    for (size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i)
        sigaction(CrashSignals[i], &action, &CrashBefore[i]);
    Installed = true;
    return true;
}

void RemoveTerminalSignals()
{
    if (!Installed)
        return;
    for (size_t i = 0; i < sizeof NotingSignals / sizeof NotingSignals[0]; ++i)
        sigaction(NotingSignals[i], &NotingBefore[i], nullptr);
    for (size_t i = 0; i < sizeof CrashSignals / sizeof CrashSignals[0]; ++i)
        sigaction(CrashSignals[i], &CrashBefore[i], nullptr);
    close(WakePipe[0]);
    close(WakePipe[1]);
    WakePipe[0] = WakePipe[1] = -1;
    Installed = false;
}

int SignalWakeFd()
{
    return WakePipe[0];
}

PendingSignals TakePendingSignals()
{
    char drain[64];
    while (WakePipe[0] >= 0 && read(WakePipe[0], drain, sizeof drain) > 0) {
    }
    PendingSignals p;
    p.resized = ResizeCame != 0;
    p.terminate = TerminateCame;
    p.stop = StopCame != 0;
    p.resumed = ContinueCame != 0;
    ResizeCame = 0;
    StopCame = 0;
    ContinueCame = 0;
    return p;
}

bool TerminationPending()
{
    return TerminateCame != 0;
}

void BlockEndingSignals()
{
    sigset_t ending;
    sigfillset(&ending);
    // A fault of the editor itself still ends it, and reaches whoever can
    // tell what went wrong.
    for (int sig : CrashSignals)
        if (sig != SIGQUIT && sig != SIGXCPU)
            sigdelset(&ending, sig);
    sigprocmask(SIG_BLOCK, &ending, nullptr);
}

void StopHere()
{
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &deflt, &ours);
    sigset_t tstp, before;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &before);
    raise(SIGTSTP);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    // The stop is done, and so is the suspend key that may have asked for
    // it (it reaches the editor too when a child stops by it).
    StopCame = 0;
    ContinueCame = 0;
}
