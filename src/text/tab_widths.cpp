#include "text/tab_widths.h"

#include "base/settings.h"
#include "text/buffer_ring.h"

#include <cstring>
#include <string>
#include <string_view>

// The text after the last dot of the last path component; empty when there
// is none.
static std::string_view ExtensionOf(const char* name)
{
    std::string_view path(name);
    size_t slash = path.rfind('/');
    std::string_view component = slash == path.npos ? path : path.substr(slash + 1);
    size_t dot = component.rfind('.');
    return dot == component.npos ? std::string_view() : component.substr(dot + 1);
}

// The extension with its terminating NUL, anywhere in the NUL-separated
// list, so tails of listed extensions ("pp") match too.
static bool InCModeList(std::string_view extension)
{
    const std::string_view list(Settings.CModeExtensions, sizeof Settings.CModeExtensions);
    std::string withNul(extension);
    withNul.push_back('\0');
    return list.find(withNul) != list.npos;
}

// A table text is a dot, up to three characters and NUL padding; one that
// begins with NUL never matches.
static bool TableTextIs(const TabTableEntry& entry, std::string_view extension)
{
    const size_t textLength = 1 + extension.size() + 1; // dot, extension, NUL
    if (textLength > sizeof entry.ext || entry.ext[0] != '.')
        return false;
    return std::memcmp(entry.ext + 1, extension.data(), extension.size()) == 0 &&
           entry.ext[1 + extension.size()] == '\0';
}

void SetTabsForName(const char* name)
{
    CurrentBuffer.PhysicalTabWidth = UsableTabWidth(Settings.DefaultPhysicalTabWidth);
    CurrentBuffer.CursorTabWidth = UsableTabWidth(Settings.DefaultCursorTabWidth);
    CurrentBuffer.CMode = 0;

    std::string_view extension = ExtensionOf(name);
    if (extension.empty())
        return;
    if (IsOn(Settings.CModeDetect) && InCModeList(extension))
        CurrentBuffer.CMode = 1;
    for (const TabTableEntry& entry : Settings.TabTable) {
        if (TableTextIs(entry, extension)) {
            CurrentBuffer.PhysicalTabWidth = UsableTabWidth(entry.physicalWidth);
            CurrentBuffer.CursorTabWidth = UsableTabWidth(entry.cursorWidth);
            return;
        }
    }
}
