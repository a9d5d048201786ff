/*
 * Drains standard input to its end, then lets the controlling terminal take over descriptor 0,
 * with failures handed back as errno values.
 */
#include "platform/standard_input.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int OpenControllingTerminal(int& handle)
{
    handle = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    return handle < 0 ? errno : 0;
}

bool StandardInputIsTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

int ReadStandardInput(std::string& text)
{
    char block[65536];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got == 0)
            return 0;
        // A read interrupted by a signal passes neither test, so the loop tries again.
        if (got < 0 && errno != EINTR)
            return errno;
        if (got > 0)
            text.append(block, size_t(got));
    }
}

int MakeStandardInput(int handle)
{
    // Kept before close, which may overwrite errno.
    const int error = dup2(handle, STDIN_FILENO) < 0 ? errno : 0;
    close(handle);
    return error;
}
