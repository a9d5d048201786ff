/*
 * Reads a whole file in chunks of 64 KB under a size limit, and hands back either the complete
 * text or a reason.
 */
#include "base/program_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadProgramFile(const char* path, std::string& text, std::string& error)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    // A directory can be opened read-only, so it has to be recognised here to get its own message.
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        error = "is a directory";
        return false;
    }
    text.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            break;
        }
        if (got == 0) {
            close(fd);
            return true;
        }
        // Tested before the append, so text never grows past the limit; exactly 16 MB is still
        // accepted.
        if (text.size() + size_t(got) > MaxProgramFileBytes) {
            error = "is larger than 16 MB";
            break;
        }
        text.append(chunk, size_t(got));
    }
    // Read errors and oversized files end here, and the partial text is dropped.
    close(fd);
    text.clear();
    return false;
}
