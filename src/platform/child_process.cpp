#include "platform/child_process.h"

#include "platform/signals.h"
#include "platform/terminal_signals.h"

#include <cerrno>
#include <fcntl.h>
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

// Waits for the child to end. A child stopped by the terminal's suspend key
// (or by anyone) stops the editor with it, so that the user's shell gets the
// terminal back and sees one stopped job; when the job goes on, the child is
// sent on too, and the wait goes on with it.
void WaitForChild(pid_t child)
{
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WUNTRACED) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!WIFSTOPPED(status))
            return;
        StopHere();
        kill(child, SIGCONT);
    }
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
