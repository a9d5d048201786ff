/*
 * Takes a snapshot of a file's device, inode, size and modification time, by handle or by path,
 * and compares two snapshots field by field to tell whether the file was replaced or written in
 * between.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace {

FileIdentity IdentityOf(const struct stat& info)
{
    FileIdentity identity{};
    identity.known = 1;
    identity.exists = 1;
    identity.device = uint64_t(info.st_dev);
    identity.inode = uint64_t(info.st_ino);
    identity.size = int64_t(info.st_size);
    identity.modifiedSec = int64_t(info.st_mtim.tv_sec);
    identity.modifiedNsec = int64_t(info.st_mtim.tv_nsec);
    return identity;
}

} // namespace

FileIdentity IdentityOfHandle(int handle)
{
    struct stat info;
    if (fstat(handle, &info) != 0)
        return FileIdentity{};
    return IdentityOf(info);
}

FileIdentity IdentityOfPath(const char* path)
{
    struct stat info;
    if (stat(path, &info) == 0)
        return IdentityOf(info);
    // A failed stat gives known 1 and exists 0, whereas a failed fstat leaves known 0.
    FileIdentity absent{};
    absent.known = 1;
    return absent;
}

bool SameIdentity(const FileIdentity& was, const FileIdentity& now)
{
    if (was.exists != now.exists)
        return false;
    // Two absent files count as the same. `known` plays no part, so an unknown snapshot equals an
    // absent one.
    return !was.exists ||
           (was.device == now.device && was.inode == now.inode && was.size == now.size &&
            was.modifiedSec == now.modifiedSec && was.modifiedNsec == now.modifiedNsec);
}
