/*
 * Gives the caller one kind of handle to write print data to, whether it leads to a file or to a
 * child process. OpenPrinter records the child and its pipe handle, and ClosePrinter compares
 * against that record to know whether there is a process to wait for.
 */
#include "platform/printer_pipe.h"

#include "platform/signals.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The spooler of the handle now open; one print run at a time.
pid_t SpoolerPid = -1;
int SpoolerHandle = -1;

[[noreturn]] void RunSpooler(const char* command, int input)
{
    RestoreSignals();
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(input, STDIN_FILENO);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    // Both pipe ends close on exec while the dup2 copies stay open, so the spooler holds no write
    // end that would keep its input from ending.
    execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace

int OpenPrinter(const char* file, const char* command)
{
    if (*file != 0)
        return open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (*command == 0)
        return -1;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
        RunSpooler(command, ends[0]);
    close(ends[0]);
    if (child < 0) {
        close(ends[1]);
        return -1;
    }
    SpoolerPid = child;
    SpoolerHandle = ends[1];
    return ends[1];
}

bool ClosePrinter(int handle)
{
    if (handle < 0)
        return false;
    // Closing comes before the wait because the spooler sees the end of its input only then.
    bool closed = close(handle) == 0;
    if (handle != SpoolerHandle)
        return closed;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(SpoolerPid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    SpoolerPid = -1;
    SpoolerHandle = -1;
    return closed && waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
