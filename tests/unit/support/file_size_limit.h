// A write past a file-size limit fails as on a full disk: the way the tests
// make a disk full without one.
#pragma once

#include <csignal>
#include <sys/resource.h>

// Runs `write` with the file-size limit at `bytes` and SIGXFSZ ignored, so a
// write past the limit fails with EFBIG; both are put back after. Returns
// what `write` returns.
template <typename Write> auto UnderFileSizeLimit(rlim_t bytes, Write write)
{
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    const auto result = write();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}
