/*
 * Expands a wildcard path into a sorted list of names and hands them out one by one. DosFindFirst
 * fills Found in a single pass over the directory and DosFindNext then walks that list, so files
 * created or removed later do not disturb a search under way. The list, its position and the last
 * attributes are shared by the whole process without a lock, so a second search replaces the first
 * and calls must not overlap between threads.
 */
#include "platform/dos_find.h"

#include "platform/dos_files.h"
#include "platform/path_utils.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct FoundEntry {
    std::string name;
    uint16_t attributes;
};

// The state of the one search: every match, sorted, and the next to hand out.
std::vector<FoundEntry> Found;
size_t NextFound = 0;
uint16_t LastAttributes = 0;

// fnmatch with only "*" and "?" special: brackets and backslashes in a name
// are ordinary characters.
bool GlobMatches(const char* pattern, const char* name)
{
    std::string escaped;
    for (const char* p = pattern; *p != '\0'; ++p) {
        // The pattern `a[1]*` becomes `a\[1\]*`, so fnmatch does not read `[1]` as a set.
        if (*p == '[' || *p == ']' || *p == '\\')
            escaped += '\\';
        escaped += *p;
    }
    return fnmatch(escaped.c_str(), name, 0) == 0;
}

// Attribute bits of `name` in the open directory; false when it vanished.
bool EntryAttributes(int directory, const char* name, uint16_t& attributes)
{
    struct stat info;
    // Flag 0 follows symbolic links, so a link to a directory counts as a directory and a dangling
    // link is left out.
    if (fstatat(directory, name, &info, 0) != 0)
        return false;
    attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= DirectoryAttribute;
    else if (!S_ISREG(info.st_mode))
        attributes |= OtherKindAttribute;
    // Root passes the access check whatever the mode says, so the write bits are tested first.
    if ((info.st_mode & 0222) == 0 || faccessat(directory, name, W_OK, AT_EACCESS) != 0)
        attributes |= ReadOnlyAttribute;
    if (name[0] == '.')
        attributes |= HiddenAttribute;
    return true;
}

bool Wanted(uint16_t attributes, uint16_t mask)
{
    if (attributes & OtherKindAttribute)
        return false;
    return !(attributes & DirectoryAttribute) || (mask & DirectoryAttribute);
}

} // namespace

bool NameMatchesPattern(const char* pattern, const char* name)
{
    if (name[0] == '.' && pattern[0] != '.')
        return false;
    if (GlobMatches(pattern, name))
        return true;
    // As on DOS, "x.*" also takes a name with no extension at all.
    const size_t length = std::strlen(pattern);
    // For `make*.*` and `makefile` the first match fails for want of a dot; the tail is cut off
    // and `make*` then matches.
    if (length < 2 || std::strcmp(pattern + length - 2, ".*") != 0 || std::strchr(name, '.'))
        return false;
    return GlobMatches(std::string(pattern, length - 2).c_str(), name);
}

const char* DosFindFirst(const char* pattern, uint16_t mask)
{
    // Frees the names handed out earlier, so `pattern` must not point at one of them.
    Found.clear();
    NextFound = 0;
    const char* slash = std::strrchr(pattern, '/');
    const std::string directory = slash ? std::string(pattern, slash - pattern + 1) : "./";
    const char* component = slash ? slash + 1 : pattern;

    if (!HasWildcard(component)) {
        // One name: looked up without reading the directory, which may be
        // huge, or searchable without being readable.
        uint16_t attributes;
        // An empty component, as in `src/`, finds nothing.
        if (component[0] != '\0' && DosGetAttributes(pattern, attributes) == 0 &&
            Wanted(attributes, mask))
            Found.push_back({component, attributes});
        return DosFindNext();
    }
    DIR* stream = opendir(directory.c_str());
    if (stream == nullptr)
        return nullptr;
    const int fd = dirfd(stream);
    const bool parentWanted =
        (mask & DirectoryAttribute) && directory != "/" &&
        (std::strcmp(component, "*") == 0 || std::strcmp(component, "*.*") == 0);
    while (const dirent* entry = readdir(stream)) {
        const char* name = entry->d_name;
        const bool parent = std::strcmp(name, "..") == 0;
        if (std::strcmp(name, ".") == 0 || (parent && !parentWanted))
            continue;
        // The parent entry skips the pattern test, which would turn `..` down for `*` because of
        // its leading dot.
        if (!parent && !NameMatchesPattern(component, name))
            continue;
        uint16_t attributes;
        if (EntryAttributes(fd, name, attributes) && Wanted(attributes, mask))
            Found.push_back({name, attributes});
    }
    std::sort(Found.begin(), Found.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    closedir(stream);
    return DosFindNext();
}

const char* DosFindNext()
{
    if (NextFound >= Found.size())
        return nullptr;
    LastAttributes = Found[NextFound].attributes;
    // The pointer stays good until the next DosFindFirst clears the list.
    return Found[NextFound++].name.c_str();
}

uint16_t DosFoundAttributes()
{
    return LastAttributes;
}
