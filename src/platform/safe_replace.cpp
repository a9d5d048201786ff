#include "platform/safe_replace.h"

#include "platform/dos_files.h"
#include "platform/path_utils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Tries of a name with a number added before giving up.
constexpr int NameTries = 100;
// Links followed at most, as the kernel does.
constexpr int MaxLinkDepth = 40;

// Puts the physical path of `path`'s directory before its last component:
// ".." after a linked directory leads where the kernel goes, which the text
// alone cannot tell. A directory that cannot be resolved stays as written.
static void ResolveDirectoryOf(char* path, size_t size)
{
    char directory[PATH_MAX];
    char physical[PATH_MAX];
    if (std::strlen(path) >= sizeof directory)
        return;
    std::strcpy(directory, path);
    DirectoryPart(directory);
    if (directory[0] == '\0' || realpath(directory, physical) == nullptr)
        return;
    const char* name = path + std::strlen(directory);
    const char* separator = std::strcmp(physical, "/") == 0 ? "" : "/";
    char joined[PATH_MAX];
    const int length = std::snprintf(joined, sizeof joined, "%s%s%s", physical, separator, name);
    if (length >= 0 && size_t(length) < size && size_t(length) < sizeof joined)
        std::strcpy(path, joined);
}

bool SaveTargetPath(const char* name, char* target, size_t size, int& error)
{
    char link[PATH_MAX];
    if (std::strlen(name) >= size) {
        error = ENAMETOOLONG;
        return false;
    }
    std::strcpy(target, name);
    for (int depth = 0;; ++depth) {
        struct stat info;
        if (lstat(target, &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        if (depth == MaxLinkDepth) {
            error = ELOOP;
            return false;
        }
        const ssize_t length = readlink(target, link, sizeof link - 1);
        if (length < 0) {
            error = errno;
            return false;
        }
        link[length] = '\0';
        // A relative link is read from the link's own directory.
        if (link[0] != '/')
            DirectoryPart(target);
        else
            target[0] = '\0';
        if (std::strlen(target) + size_t(length) >= size) {
            error = ENAMETOOLONG;
            return false;
        }
        std::strcat(target, link);
        ResolveDirectoryOf(target, size);
    }
}

// The permission bits a plain create gives under the process's umask.
static mode_t DefaultPermissions()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// `base` followed by `suffix` and, from the second try on, ".N".
static bool NumberedName(char* out, size_t size, const char* base, const char* suffix, int attempt)
{
    const int length = attempt == 0 ? std::snprintf(out, size, "%s%s", base, suffix)
                                    : std::snprintf(out, size, "%s%s.%d", base, suffix, attempt);
    return length >= 0 && size_t(length) < size;
}

// Gives the new file the old one's owner and group. A change of owner clears
// set-id bits, so the bits are given again after it. False when either
// cannot be given: the new file would not be the user's file as it was.
static bool GiveOwner(int handle, const struct stat& original)
{
    const bool given =
        fchown(handle, original.st_uid, original.st_gid) == 0 ||
        (original.st_uid == geteuid() && fchown(handle, uid_t(-1), original.st_gid) == 0);
    return given && fchmod(handle, original.st_mode & 07777) == 0;
}

int CreateReplacement(const char* target, char* tempName, size_t size, int& handle)
{
    struct stat original;
    const bool exists = stat(target, &original) == 0;
    if (exists && original.st_nlink > 1)
        return EMLINK;
    const mode_t permissions = exists ? original.st_mode & 07777 : DefaultPermissions();
    int error = EEXIST;
    for (int attempt = 0; attempt < NameTries && error == EEXIST; ++attempt) {
        if (!TempNameFor(target, attempt, tempName, size))
            return ENAMETOOLONG;
        error = DosCreateExclusive(tempName, permissions, handle);
    }
    if (error == 0 && exists && (original.st_uid != geteuid() || original.st_gid != getegid()) &&
        !GiveOwner(handle, original)) {
        close(handle);
        unlink(tempName);
        return EPERM;
    }
    return error;
}

// Copies the bytes of `from` into a new file `to` with `from`'s permissions.
static bool CopyFile(const char* from, const char* to)
{
    struct stat info;
    int in = -1;
    int out = -1;
    if (stat(from, &info) != 0 || DosOpen(from, 'r', in) != 0)
        return false;
    bool copied = DosCreateExclusive(to, info.st_mode & 07777, out) == 0;
    char chunk[65536];
    for (size_t got = sizeof chunk; copied && got == sizeof chunk;) {
        size_t put = 0;
        copied = DosRead(in, chunk, sizeof chunk, got) == 0 &&
                 DosWrite(out, chunk, got, put) == 0 && put == got;
    }
    DosClose(in);
    if (out >= 0) {
        copied = DosFlush(out) == 0 && DosClose(out) == 0 && copied;
        if (!copied)
            unlink(to);
    }
    return copied;
}

bool MakeBackup(const char* target, const char* backup, bool copy)
{
    // A file named like its own backup ("notes.bak") has none: deleting the
    // old backup would delete the file itself before its new text is in place.
    if (std::strcmp(target, backup) == 0)
        return false;
    DosDelete(backup);
    return (!copy && link(target, backup) == 0) || CopyFile(target, backup);
}

bool CopyAside(const char* target, char* copy, size_t size)
{
    for (int attempt = 0; attempt < NameTries; ++attempt) {
        struct stat info;
        if (!TempNameFor(target, attempt, copy, size))
            return false;
        if (lstat(copy, &info) != 0)
            return CopyFile(target, copy);
    }
    return false;
}

int OpenForOverwrite(const char* target, int& handle)
{
    if (const int error = DosOpen(target, 'a', handle))
        return error;
    if (lseek(handle, 0, SEEK_SET) != 0) {
        const int error = errno;
        close(handle);
        return error;
    }
    return 0;
}

int CutAtPosition(int handle)
{
    const off_t end = lseek(handle, 0, SEEK_CUR);
    if (end < 0 || ftruncate(handle, end) != 0)
        return errno;
    return DosFlush(handle);
}

int CreateRescueTemp(const char* name, char* temp, size_t size, int& handle)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < NameTries && error == EEXIST; ++attempt) {
        if (!TempNameFor(name, attempt, temp, size))
            return ENAMETOOLONG;
        error = DosCreateExclusive(temp, DefaultPermissions() & 0600, handle);
    }
    return error;
}

// Renames `from` to `to` unless `to` exists. A file system that cannot
// refuse in the rename itself gets a hard link, and one that has no links
// a look first.
static int RenameNoReplace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (link(from, to) == 0)
        return unlink(from) == 0 ? 0 : errno;
    if (errno == EEXIST)
        return EEXIST;
    struct stat info;
    if (lstat(to, &info) == 0)
        return EEXIST;
    return DosRename(from, to);
}

int PlaceRescueFile(const char* temp, const char* name, char* path, size_t size)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < NameTries && error == EEXIST; ++attempt) {
        if (!NumberedName(path, size, name, ".save", attempt))
            return ENAMETOOLONG;
        error = RenameNoReplace(temp, path);
    }
    return error;
}

void SyncDirectoryOf(const char* path)
{
    char directory[PATH_MAX];
    if (std::strlen(path) >= sizeof directory)
        return;
    std::strcpy(directory, path);
    DirectoryPart(directory);
    const int fd = open(directory[0] != '\0' ? directory : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}
