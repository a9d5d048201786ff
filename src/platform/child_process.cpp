#include "platform/child_process.h"

#include "platform/signals.h"
#include "platform/terminal_signals.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A failed exec is told to the parent through a pipe that the successful
// exec closes: an empty read means the program is running.
void ExecInChild(const char* path, char* const argv[], int reportFd)
{
    RestoreSignals();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGQUIT, &fallback, nullptr);
    execv(path, argv);
    int error = errno;
    ssize_t ignored = write(reportFd, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

// How long a child told to end because the editor must end may take before
// it is killed: the rescue of the user's text waits for it.
constexpr int ChildEndingMs = 2000;

void NoteChild(int) {}

// Waits for the child to end. A child stopped by the terminal's suspend key
// (or by anyone) stops the editor with it, so that the user's shell gets the
// terminal back and sees one stopped job; when the job goes on, the child is
// sent on too, and the wait goes on with it. SIGTERM or SIGHUP to the editor
// is passed on to the child, which is killed if it has not ended soon after:
// the editor is then free to rescue the text and end.
void WaitForChild(pid_t child)
{
    // The signals the wait looks out for are held back but for the sleep
    // itself, so that none can come between a look and the sleep unseen.
    struct sigaction note {};
    note.sa_handler = NoteChild;
    sigemptyset(&note.sa_mask);
    struct sigaction childBefore {};
    sigaction(SIGCHLD, &note, &childBefore);
    sigset_t watched, outside;
    sigemptyset(&watched);
    for (int sig : {SIGCHLD, SIGTERM, SIGHUP})
        sigaddset(&watched, sig);
    sigprocmask(SIG_BLOCK, &watched, &outside);
    sigset_t sleeping = outside;
    for (int sig : {SIGCHLD, SIGTERM, SIGHUP})
        sigdelset(&sleeping, sig);

    int ending = 0; // the signal passed on to the child, once it was
    timespec killAt{};
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(child, &status, WNOHANG | WUNTRACED);
        if (got < 0 && errno != EINTR)
            break;
        if (got == child && !WIFSTOPPED(status))
            break;
        if (got == child && ending == 0) {
            StopHere();
            kill(child, SIGCONT);
            continue;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (ending == 0 && TerminationPending()) {
            ending = SIGTERM;
            kill(child, SIGTERM);
            kill(child, SIGCONT); // a stopped child cannot end
            killAt = now;
            killAt.tv_sec += ChildEndingMs / 1000;
        } else if (ending != 0 && (now.tv_sec > killAt.tv_sec || (now.tv_sec == killAt.tv_sec &&
                                                                  now.tv_nsec >= killAt.tv_nsec))) {
            kill(child, SIGKILL);
        }
        timespec slice{0, 50'000'000};
        ppoll(nullptr, 0, ending != 0 ? &slice : nullptr, &sleeping);
    }
    sigprocmask(SIG_SETMASK, &outside, nullptr);
    sigaction(SIGCHLD, &childBefore, nullptr);
}

int ReadStartError(int fd)
{
    int error = 0;
    ssize_t n;
    do {
        n = read(fd, &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof error) ? error : 0;
}

} // namespace

int RunChildProcess(const char* path, char* const argv[])
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction editorInterrupt;
    struct sigaction editorQuit;
    sigaction(SIGINT, &ignore, &editorInterrupt);
    sigaction(SIGQUIT, &ignore, &editorQuit);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // The ignoring above was the editor's, for its wait only.
        sigaction(SIGINT, &editorInterrupt, nullptr);
        ExecInChild(path, argv, report[1]);
    }
    const int forkError = child < 0 ? errno : 0;
    close(report[1]);
    int result = forkError;
    if (child > 0) {
        result = ReadStartError(report[0]);
        WaitForChild(child);
    }
    close(report[0]);
    sigaction(SIGINT, &editorInterrupt, nullptr);
    sigaction(SIGQUIT, &editorQuit, nullptr);
    return result;
}
