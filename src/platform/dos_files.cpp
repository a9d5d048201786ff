#include "platform/dos_files.h"

#include "platform/worker_threads.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

char CurrentDirectory[PATH_MAX];

bool DoesNotExist(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// Opening a FIFO would wait for the other end, a device may never end, and
// writes into a FIFO nobody reads would wait for ever: the open does not
// block, and anything but a regular file is closed again before a byte moves.
// A file without any write bit is write-protected for root too, so it is
// opened for reading only; a truncation waits until all that is known.
static int OpenRegular(const char* name, int flags, int& handle)
{
    const int fd = open(name, (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    else if ((flags & O_ACCMODE) != O_RDONLY && (info.st_mode & 0222) == 0)
        error = EACCES;
    else if ((flags & O_TRUNC) && ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        close(fd);
        return error;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    handle = fd;
    return 0;
}

int DosOpen(const char* name, char mode, int& handle)
{
    switch (mode | 0x20) {
    case 'r':
        return OpenRegular(name, O_RDONLY, handle);
    case 'w':
        return OpenRegular(name, O_WRONLY | O_CREAT | O_TRUNC, handle);
    case 'a': {
        int fd = -1;
        if (const int error = OpenRegular(name, O_RDWR, fd))
            return error;
        if (lseek(fd, 0, SEEK_END) < 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        handle = fd;
        return 0;
    }
    default:
        return EINVAL;
    }
}

int DosCreateExclusive(const char* name, mode_t permissions, int& handle)
{
    const int fd =
        open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions & 07777);
    if (fd < 0)
        return errno;
    // The umask took bits away at creation; the caller asked for these.
    if (fchmod(fd, permissions & 07777) != 0) {
        const int error = errno;
        close(fd);
        unlink(name);
        return error;
    }
    handle = fd;
    return 0;
}

namespace {

// Reads until `count` bytes are in or the file ends, through `readSome`
// (read or pread from where the bytes so far end); 0, or the error.
template <typename ReadSome>
int ReadFully(void* buffer, size_t count, size_t& countRead, ReadSome readSome)
{
    countRead = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (countRead < count) {
        const ssize_t got = readSome(bytes + countRead, count - countRead, countRead);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        countRead += size_t(got);
    }
    return 0;
}

} // namespace

int DosRead(int handle, void* buffer, size_t count, size_t& countRead)
{
    return ReadFully(buffer, count, countRead,
                     [handle](char* to, size_t room, size_t) { return read(handle, to, room); });
}

int DosReadAt(int handle, uint64_t offset, void* buffer, size_t count, size_t& countRead)
{
    return ReadFully(buffer, count, countRead,
                     [handle, offset](char* to, size_t room, size_t done) {
                         return pread(handle, to, room, off_t(offset + done));
                     });
}

int DosFileSize(int handle, uint64_t& size)
{
    struct stat info;
    if (fstat(handle, &info) != 0)
        return errno;
    size = uint64_t(info.st_size);
    return 0;
}

// A write call's result: false to stop, with `error` 0 where the disk is full.
static bool WroteOn(ssize_t put, size_t& countWritten, int& error)
{
    error = 0;
    if (put < 0 && errno == EINTR)
        return true;
    if (put < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return false; // short: the disk is full
    if (put < 0) {
        error = errno;
        return false;
    }
    if (put == 0)
        return false;
    countWritten += size_t(put);
    return true;
}

int DosWrite(int handle, const void* buffer, size_t count, size_t& countWritten)
{
    countWritten = 0;
    auto* bytes = static_cast<const char*>(buffer);
    int error = 0;
    while (countWritten < count)
        if (!WroteOn(write(handle, bytes + countWritten, count - countWritten), countWritten,
                     error))
            break;
    return error;
}

int DosWriteAt(int handle, uint64_t offset, const void* buffer, size_t count, size_t& countWritten)
{
    countWritten = 0;
    auto* bytes = static_cast<const char*>(buffer);
    int error = 0;
    while (countWritten < count) {
        const ssize_t put = pwrite(handle, bytes + countWritten, count - countWritten,
                                   off_t(offset + countWritten));
        if (!WroteOn(put, countWritten, error))
            break;
    }
    return error;
}

int DosSeek(int handle, uint64_t offset)
{
    return lseek(handle, off_t(offset), SEEK_SET) < 0 ? errno : 0;
}

int DosPosition(int handle, uint64_t& offset)
{
    const off_t position = lseek(handle, 0, SEEK_CUR);
    if (position < 0)
        return errno;
    offset = uint64_t(position);
    return 0;
}

int DosFlush(int handle)
{
    if (fsync(handle) == 0 || errno == EINVAL || errno == EROFS)
        return 0; // a file system that cannot sync has nothing to flush
    return errno;
}

void DosStartFlush(int handle, uint64_t offset, uint64_t bytes)
{
    sync_file_range(handle, off_t(offset), off_t(bytes), SYNC_FILE_RANGE_WRITE);
}

void DosReserve(int handle, uint64_t offset, uint64_t bytes)
{
    if (bytes > 0)
        fallocate(handle, FALLOC_FL_KEEP_SIZE, off_t(offset), off_t(bytes));
}

int DosClose(int handle)
{
    return close(handle) == 0 ? 0 : errno;
}

int DosDelete(const char* name)
{
    uint16_t attributes = 0;
    if (const int error = DosGetAttributes(name, attributes))
        return error;
    if (attributes & (ReadOnlyAttribute | DirectoryAttribute))
        return EACCES;
    return unlink(name) == 0 ? 0 : errno;
}

int DosRename(const char* oldName, const char* newName)
{
    return rename(oldName, newName) == 0 ? 0 : errno;
}

int DosRenameOver(const char* oldName, const char* newName)
{
    const int old = open(newName, O_PATH | O_CLOEXEC);
    const int error = DosRename(oldName, newName);
    if (old >= 0)
        CloseInBackground(old);
    return error;
}

int DosGetAttributes(const char* name, uint16_t& attributes)
{
    struct stat info;
    if (stat(name, &info) != 0)
        return errno;
    attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= DirectoryAttribute;
    else if (!S_ISREG(info.st_mode))
        attributes |= OtherKindAttribute;
    // Write-protected as rm sees it: no write bit at all holds even for root.
    if ((info.st_mode & 0222) == 0 || faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0)
        attributes |= ReadOnlyAttribute;
    const char* slash = std::strrchr(name, '/');
    if ((slash ? slash[1] : name[0]) == '.')
        attributes |= HiddenAttribute;
    return 0;
}

void DosGetDateTime(DateTimeRecord& record)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    record.hour = uint8_t(local.tm_hour);
    record.minute = uint8_t(local.tm_min);
    record.second = uint8_t(local.tm_sec);
    record.hundredths = uint8_t(now.tv_nsec / 10000000);
    record.day = uint8_t(local.tm_mday);
    record.month = uint8_t(local.tm_mon + 1);
    record.year = uint16_t(local.tm_year + 1900);
    record.weekday = uint8_t(local.tm_wday);
}

void RefreshCurrentDirectory()
{
    // Room is kept for the final "/". A directory too deep to name stays
    // empty: relative names then stay relative and still reach the right file.
    if (getcwd(CurrentDirectory, sizeof CurrentDirectory - 1) == nullptr) {
        CurrentDirectory[0] = '\0';
        return;
    }
    const size_t length = std::strlen(CurrentDirectory);
    if (CurrentDirectory[length - 1] != '/') {
        CurrentDirectory[length] = '/';
        CurrentDirectory[length + 1] = '\0';
    }
}

int DosSetDirectory(const char* path)
{
    return chdir(path) == 0 ? 0 : errno;
}

const char* HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}
