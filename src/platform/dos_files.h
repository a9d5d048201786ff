// The editor's only road to the file system: thin wrappers over POSIX.
//
// Every operation returns 0 for success or the errno value of the failure;
// callers compare with 0, and the path code asks DoesNotExist. Names are any
// Linux path; they are taken whole (a name may hold blanks). No handle stays
// open between commands: each reader and writer opens and closes its file.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>

// Attribute bits as the editor's file code reads them.
constexpr uint16_t ReadOnlyAttribute = 0x01; // this user cannot write it, or no write bit at all
constexpr uint16_t HiddenAttribute = 0x02;   // the name begins with "."
constexpr uint16_t DirectoryAttribute = 0x10;
constexpr uint16_t OtherKindAttribute = 0x40; // neither a regular file nor a directory

// The errno values that mean "no such file (yet)".
bool DoesNotExist(int error);

// Mode 'r' (either case) opens a regular file for reading; 'w' creates the
// file or truncates it; 'a' opens an existing file for reading and writing
// at its end. Only a regular file is opened: anything else (a FIFO, a
// device, a socket, a directory) is refused without waiting on it.
int DosOpen(const char* name, char mode, int& handle);
// Creates a file that must not exist yet (and is no symbolic link), with
// these permission bits; the umask does not cut them.
int DosCreateExclusive(const char* name, mode_t permissions, int& handle);
// Fewer bytes than asked means the end of the file.
int DosRead(int handle, void* buffer, size_t count, size_t& countRead);
// The same from byte `offset` of the file, leaving the file position alone,
// so several threads can read one file at once.
int DosReadAt(int handle, uint64_t offset, void* buffer, size_t count, size_t& countRead);
// The size of an open file in bytes.
int DosFileSize(int handle, uint64_t& size);
// Fewer bytes written than given, with no error, means the disk is full: a
// full disk, a full quota and the file-size limit all report it that way.
int DosWrite(int handle, const void* buffer, size_t count, size_t& countWritten);
// The same at byte `offset` of the file, leaving the file position alone,
// so several threads can write one file at once.
int DosWriteAt(int handle, uint64_t offset, const void* buffer, size_t count, size_t& countWritten);
// Puts the file position at byte `offset`.
int DosSeek(int handle, uint64_t offset);
// The file position, in bytes from the start.
int DosPosition(int handle, uint64_t& offset);
// Forces the written data to the disk.
int DosFlush(int handle);
// Starts writing these bytes of the file to the disk and returns at once, so
// that a DosFlush later has less to wait for; where the system cannot, it
// does nothing.
void DosStartFlush(int handle, uint64_t offset, uint64_t bytes);
// Sets aside room on the disk for these bytes of a file about to be written,
// without changing its size, so the writes need not find it piece by piece;
// where the file system cannot, it does nothing.
void DosReserve(int handle, uint64_t offset, uint64_t bytes);
int DosClose(int handle);
// Refuses a read-only file, as its attribute says.
int DosDelete(const char* name);
// Moves `oldName` over `newName` in one step.
int DosRename(const char* oldName, const char* newName);
// The same, for a rename over a file: the file it replaces is held open
// across the rename and let go on another thread, so the rename does not
// wait while the old text's storage is given back.
int DosRenameOver(const char* oldName, const char* newName);
// Follows symbolic links; DoesNotExist errors when the name is not there.
int DosGetAttributes(const char* name, uint16_t& attributes);

struct DateTimeRecord {
    uint8_t hour;       // 0-23
    uint8_t minute;     // 0-59
    uint8_t second;     // 0-59
    uint8_t hundredths; // 0-99
    uint8_t day;        // day of month
    uint8_t month;      // 1-12
    uint16_t year;      // full year
    uint8_t weekday;    // 0 = Sunday
};
void DosGetDateTime(DateTimeRecord& record);

// The current directory, always ending with "/" (the root is "/"). Read at
// start-up and again after every child program.
extern char CurrentDirectory[PATH_MAX];
void RefreshCurrentDirectory();
// Changes the process's current directory; a final "/" is ignored.
int DosSetDirectory(const char* path);
// $HOME, or the password entry's home; "/" when neither is known.
const char* HomeDirectory();
