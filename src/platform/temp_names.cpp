#include "platform/temp_names.h"

#include "platform/dos_files.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

char TempBaseName[48];

namespace {

// What TempBaseName starts with, and what the names end with.
constexpr char RunMark[] = ".tavlo-";
constexpr char TempSuffix[] = ".qqq";
// The part of a long file name kept in its temporary names: with the rest of
// the name it stays below the 255 bytes of a directory entry.
constexpr size_t KeptNameBytes = 180;

// When this run began, by the clock the kernel stamps files with: a file
// written after it is never older.
timespec RunStart;

// The last component of `path` and the length of the directory before it.
const char* NamePart(const char* path, size_t& directoryLength)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    directoryLength = size_t(name - path);
    return name;
}

// Skips a run of decimal digits; nullptr when there is none.
const char* SkipDigits(const char* p)
{
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return nullptr;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// Whether `rest` is what TempNameFor puts after ".NAME": the run mark, the
// time and process numbers, the suffix and an optional "-N". The process
// number goes to `process`.
bool IsTempTail(const char* rest, long& process)
{
    if (std::strncmp(rest, RunMark, sizeof RunMark - 1) != 0)
        return false;
    const char* p = SkipDigits(rest + sizeof RunMark - 1);
    if (p == nullptr || *p != '-')
        return false;
    const char* number = p + 1;
    if ((p = SkipDigits(number)) == nullptr)
        return false;
    process = std::strtol(number, nullptr, 10);
    if (std::strncmp(p, TempSuffix, sizeof TempSuffix - 1) != 0)
        return false;
    p += sizeof TempSuffix - 1;
    return *p == '\0' || (*p == '-' && (p = SkipDigits(p + 1)) != nullptr && *p == '\0');
}

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether the run that made a temporary file has ended: the process is gone,
// or the file is older than this run (a process of that number now is
// another program, or a run stopped for good).
bool RunHasEnded(long process, const struct stat& info)
{
    return Before(info.st_mtim, RunStart) || (kill(pid_t(process), 0) != 0 && errno == ESRCH);
}

} // namespace

void MakeTempBaseName()
{
    clock_gettime(CLOCK_REALTIME_COARSE, &RunStart);
    DateTimeRecord now;
    DosGetDateTime(now);
    std::snprintf(TempBaseName, sizeof TempBaseName, "%s%u%u%u%u-%ld", RunMark, now.hour,
                  now.minute, now.second, now.hundredths, long(getpid()));
}

bool TempNameFor(const char* path, int attempt, char* out, size_t size)
{
    size_t directoryLength = 0;
    const char* name = NamePart(path, directoryLength);
    const int kept = int(strnlen(name, KeptNameBytes));
    const int length = attempt == 0
                           ? std::snprintf(out, size, "%.*s.%.*s%s%s", int(directoryLength), path,
                                           kept, name, TempBaseName, TempSuffix)
                           : std::snprintf(out, size, "%.*s.%.*s%s%s-%d", int(directoryLength),
                                           path, kept, name, TempBaseName, TempSuffix, attempt);
    return length >= 0 && size_t(length) < size;
}

void RemoveStaleTempFiles(const char* path)
{
    size_t directoryLength = 0;
    const char* name = NamePart(path, directoryLength);
    const size_t kept = strnlen(name, KeptNameBytes);
    char directory[PATH_MAX];
    if (directoryLength >= sizeof directory)
        return;
    std::memcpy(directory, path, directoryLength);
    directory[directoryLength] = '\0';
    DIR* entries = opendir(directoryLength > 0 ? directory : ".");
    if (entries == nullptr)
        return;
    const size_t ownLength = std::strlen(TempBaseName);
    while (const dirent* entry = readdir(entries)) {
        const char* candidate = entry->d_name;
        if (candidate[0] != '.' || std::strncmp(candidate + 1, name, kept) != 0)
            continue;
        const char* rest = candidate + 1 + kept;
        long process = 0;
        if (!IsTempTail(rest, process) ||
            (std::strncmp(rest, TempBaseName, ownLength) == 0 && rest[ownLength] == '.'))
            continue;
        char stale[PATH_MAX];
        struct stat info;
        if (std::snprintf(stale, sizeof stale, "%s%s", directory, candidate) >= int(sizeof stale) ||
            lstat(stale, &info) != 0)
            continue;
        if (S_ISREG(info.st_mode) && info.st_uid == geteuid() && RunHasEnded(process, info))
            unlink(stale);
    }
    closedir(entries);
}
