/*
 * Works on names held as NUL-terminated text in the caller's buffers, from splitting words to
 * building full paths. ResolvePath joins a starting directory to the typed name, has NormalizePath
 * tidy the result, then asks the file system what it is before filling in the pattern and
 * directory. NormalizePath looks at the text alone, so symbolic links play no part in how it
 * resolves "..".
 */
#include "platform/path_utils.h"

#include "platform/dos_files.h"

#include <cerrno>
#include <cstring>

char* NextWord(char*& position)
{
    while (*position == ' ' || *position == '\t')
        ++position;
    if (*position == '\0')
        return nullptr;
    char* word = position;
    while (*position != '\0' && *position != ' ' && *position != '\t')
        ++position;
    // At the end of the text the position stays on the NUL, so the next call returns nullptr
    // instead of reading past the buffer.
    if (*position != '\0')
        *position++ = '\0';
    return word;
}

bool HasWildcard(const char* text)
{
    return std::strpbrk(text, "*?") != nullptr;
}

void DirectoryPart(char* path)
{
    char* slash = std::strrchr(path, '/');
    if (slash != nullptr)
        slash[1] = '\0';
    else
        path[0] = '\0';
}

size_t ExtensionPosition(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* component = slash ? slash + 1 : path;
    const char* dot = std::strrchr(component, '.');
    // For "notes.txt" the dot is at index 5 and the result is 6, so 0 is free to mean no
    // extension.
    return dot != nullptr && dot != component ? size_t(dot - path) + 1 : 0;
}

bool ReplaceExtension(const char* path, const char* extension, char* out, size_t outSize)
{
    const size_t position = ExtensionPosition(path);
    const size_t stem = position != 0 ? position - 1 : std::strlen(path);
    const size_t extensionLength = std::strlen(extension);
    // "notes.txt" with ".bak" needs 5 + 4 characters and a NUL: an outSize of 10 fits, 9 does not.
    if (stem + extensionLength >= outSize) {
        if (outSize != 0)
            out[0] = '\0';
        return false;
    }
    // The stem may overlap its destination, so `out` can be the same buffer as `path`.
    std::memmove(out, path, stem);
    std::memcpy(out + stem, extension, extensionLength + 1);
    return true;
}

void LowerCase(char* text)
{
    for (; *text != '\0'; ++text)
        if (*text >= 'A' && *text <= 'Z')
            *text = char(*text + ('a' - 'A'));
}

// Rewrites the path onto itself step by step; the output never overtakes
// the input, so one buffer serves both. A "." step is dropped, a ".." step
// takes the step before it along (at the root there is none to take).
size_t NormalizePath(char* path)
{
    const bool absolute = path[0] == '/';
    const size_t length = std::strlen(path);
    const bool finalSlash = length > 0 && path[length - 1] == '/';
    size_t out = 0;   // end of the steps written so far; each but a relative first begins with "/"
    size_t steps = 0; // steps written that a ".." may take back
    size_t in = 0;
    while (in < length) {
        while (in < length && path[in] == '/')
            ++in;
        const size_t start = in;
        while (in < length && path[in] != '/')
            ++in;
        const size_t size = in - start;
        if (size == 0 || (size == 1 && path[start] == '.'))
            continue;
        if (size == 2 && path[start] == '.' && path[start + 1] == '.') {
            // A ".." kept at the front of a relative path is not counted, so a later ".." cannot
            // remove it: "a/../../b" becomes "../b".
            if (steps > 0) {
                while (out > 0 && path[out - 1] != '/')
                    --out;
                if (out > 0)
                    --out;
                --steps;
                continue;
            }
            if (absolute)
                continue;
        } else {
            ++steps;
        }
        if (absolute || out > 0)
            path[out++] = '/';
        std::memmove(path + out, path + start, size);
        out += size;
    }
    if (out == 0 && absolute)
        path[out++] = '/';
    else if (finalSlash && out > 0 && path[out - 1] != '/')
        path[out++] = '/';
    path[out] = '\0';
    return out;
}

bool ResolvePath(const char* typed, ResolvedPath& result, bool atPrompt)
{
    result.pattern[0] = '\0';
    result.directory[0] = '\0';
    result.error = 0;
    const char* prefix = "";
    const char* rest = typed;
    if (atPrompt && typed[0] == '~' && (typed[1] == '/' || typed[1] == '\0')) {
        prefix = HomeDirectory();
        rest = typed + 1;
    } else if (typed[0] != '/') {
        prefix = CurrentDirectory;
    }
    // The join adds no separator: after "~" the rest is empty or starts with "/", but the current
    // directory has to bring its own final "/".
    const size_t prefixLength = std::strlen(prefix);
    const size_t restLength = std::strlen(rest);
    // Room is kept for a directory's "/*".
    if (prefixLength + restLength + 2 >= sizeof result.pattern) {
        result.error = ENAMETOOLONG;
        return false;
    }
    // At most PATH_MAX - 3 characters get here, which leaves space for "/", "*" and the NUL.
    std::memcpy(result.pattern, prefix, prefixLength);
    std::memcpy(result.pattern + prefixLength, rest, restLength + 1);
    size_t length = NormalizePath(result.pattern);

    uint16_t attributes = 0;
    // An empty path has nothing to look up and counts as a directory; testing the length first
    // also keeps length - 1 in range below.
    const int error = length == 0 ? 0 : DosGetAttributes(result.pattern, attributes);
    const bool directory = length == 0 || result.pattern[length - 1] == '/' ||
                           (error == 0 && (attributes & DirectoryAttribute));
    if (directory) {
        if (length > 0 && result.pattern[length - 1] != '/')
            result.pattern[length++] = '/';
        result.pattern[length] = '\0';
        // The directory is copied before the "*" goes on, so it ends at its "/".
        std::memcpy(result.directory, result.pattern, length + 1);
        std::memcpy(result.pattern + length, "*", 2);
        return true;
    }
    result.error = error;
    if (error != 0 && !DoesNotExist(error))
        return false;
    std::memcpy(result.directory, result.pattern, length + 1);
    DirectoryPart(result.directory);
    return true;
}
