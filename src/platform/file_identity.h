// What a file on disk was at a moment: enough to tell, later, that another
// program (or another editor) has written it since.
#pragma once

#include <cstdint>

struct FileIdentity {
    uint8_t known;        // 0: never looked at; the fields below mean nothing
    uint8_t exists;       // 1: the file was there, with the fields below
    uint64_t device;      // st_dev
    uint64_t inode;       // st_ino
    int64_t size;         // in bytes
    int64_t modifiedSec;  // modification time
    int64_t modifiedNsec; // its nanoseconds
};

// The identity of the open file.
FileIdentity IdentityOfHandle(int handle);
// The identity of the file `path` names now (through symbolic links): one
// that does not exist is known not to.
FileIdentity IdentityOfPath(const char* path);
// Whether the file is still what it was: the same file, never written since.
bool SameIdentity(const FileIdentity& was, const FileIdentity& now);
