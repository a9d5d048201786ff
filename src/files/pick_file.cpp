#include "files/pick_file.h"

#include "display/video.h"
#include "platform/dos_files.h"
#include "platform/dos_find.h"
#include "platform/path_utils.h"
#include "text/line_pool.h"
#include "ui/messages.h"

#include <algorithm>
#include <cstring>

PickListBox FileListBox;
char LastListSpec[PATH_MAX];

void InitPickFile()
{
    FileListBox = PickListBox{"", 10, 1, 13, "", 0, 13, nullptr, CommandId::NoCommand, 1, false};
    LastListSpec[0] = '\0';
}

namespace {

// The list area comes from the line pool, less the room the pick list's box
// needs to save the screen under it; a huge directory is listed in part.
constexpr size_t ListAreaLimit = size_t(4) << 20;
constexpr int ScreenRoomColumns = 82;
constexpr int NarrowestItem = 13;

// How an entry sorts: the parent first, then the directories, then files.
enum EntryKind : uint8_t { ParentEntry = 0, DirectoryEntry = 1, FileEntry = 2 };

// One block of the line pool holding the whole list. From the front: a
// record per entry (its kind byte, its full name, a NUL); from the back: the
// records' offsets in sorted order; after sorting, the shown items, one
// fixed-length record each, go into the gap between the two. Every entry
// keeps room for its item while the directory is read, so they always fit.
struct ListArea {
    PoolAddr block = NullAddr;
    size_t size = 0;
    char* bytes = nullptr;
    size_t recordsEnd = 0;
    int count = 0;
    int itemWidth = 1;  // of the shown items
    int widestItem = 0; // a directory's name with its "/" in front

    uint32_t* Index() { return reinterpret_cast<uint32_t*>(bytes + size) - count; }
    const char* Record(int i) { return bytes + Index()[i]; }
    const char* Name(int i) { return Record(i) + 1; }
    char* Items() { return bytes + recordsEnd; }
};

int ItemRoom()
{
    return std::max(NarrowestItem, ScreenColumns - 14);
}

bool TakeListArea(ListArea& area)
{
    size_t room = (size_t(ScreenRoomColumns) * size_t(ScreenRowsInUse) * 2 + 15) / 16;
    size_t largest = PoolLargestFree();
    if (largest <= room)
        return false;
    area.size = std::min((largest - room) * 16, ListAreaLimit);
    area.block = PoolAlloc(area.size);
    if (area.block == NullAddr)
        return false;
    area.bytes = static_cast<char*>(PoolPointer(area.block));
    return true;
}

bool RecordBefore(const char* a, const char* b)
{
    if (a[0] != b[0])
        return uint8_t(a[0]) < uint8_t(b[0]);
    return std::strcmp(a + 1, b + 1) < 0;
}

// Adds one entry in sorted place; false when the area is full.
bool AddEntry(ListArea& area, EntryKind kind, const char* name)
{
    size_t nameLength = std::strlen(name);
    size_t recordSize = nameLength + 2;
    size_t entries = size_t(area.count) + 1;
    size_t needed =
        area.recordsEnd + recordSize + entries * (sizeof(uint32_t) + size_t(ItemRoom()));
    if (needed > area.size)
        return false;
    char* record = area.bytes + area.recordsEnd;
    record[0] = char(kind);
    std::memcpy(record + 1, name, nameLength + 1);

    uint32_t* old = area.Index();
    int place = int(std::upper_bound(old, old + area.count, record,
                                     [&](const char* r, uint32_t at) {
                                         return RecordBefore(r, area.bytes + at);
                                     }) -
                    old);
    std::memmove(old - 1, old, size_t(place) * sizeof(uint32_t));
    old[place - 1] = uint32_t(area.recordsEnd);
    area.recordsEnd += recordSize;
    ++area.count;
    int shown = int(nameLength) + (kind == FileEntry ? 0 : 1);
    area.widestItem = std::max(area.widestItem, shown);
    return true;
}

// Reads the directory for the pattern into the area; the number listed.
int ListEntries(ListArea& area, const char* pattern)
{
    area.recordsEnd = 0;
    area.count = 0;
    area.widestItem = 0;
    for (const char* name = DosFindFirst(pattern, FindFilesAndDirectories); name;
         name = DosFindNext()) {
        EntryKind kind = FileEntry;
        if (std::strcmp(name, "..") == 0)
            kind = ParentEntry;
        else if (DosFoundAttributes() & DirectoryAttribute)
            kind = DirectoryEntry;
        if (!AddEntry(area, kind, name))
            break;
    }
    return area.count;
}

// The shown items: "/" and the name for a directory, the name for a file,
// cut to the item width (the full name stays in the record).
void BuildItems(ListArea& area)
{
    area.itemWidth = std::clamp(area.widestItem, 1, ItemRoom());
    for (int i = 0; i < area.count; ++i) {
        char* item = area.Items() + size_t(i) * size_t(area.itemWidth);
        std::memset(item, ' ', size_t(area.itemWidth));
        const char* record = area.Record(i);
        int at = 0;
        if (record[0] != FileEntry)
            item[at++] = '/';
        for (const char* c = record + 1; *c && at < area.itemWidth; ++c)
            item[at++] = *c;
    }
}

int ShowList(ListArea& area, const char* pattern)
{
    FileListBox.title = pattern;
    FileListBox.items = area.Items();
    FileListBox.count = area.count;
    FileListBox.itemLength = area.itemWidth;
    FileListBox.width = std::max(NarrowestItem, area.itemWidth);
    // The same list again opens on the entry after the one taken last time.
    FileListBox.selected = std::strcmp(pattern, LastListSpec) == 0 ? FileListBox.selected + 1 : 1;
    std::strcpy(LastListSpec, pattern);
    return PickList(FileListBox);
}

bool Join(char (&out)[PATH_MAX], const char* a, const char* b, const char* c = "")
{
    size_t la = std::strlen(a), lb = std::strlen(b), lc = std::strlen(c);
    if (la + lb + lc >= PATH_MAX)
        return false;
    std::memmove(out, a, la);
    std::memcpy(out + la, b, lb);
    std::memcpy(out + la + lb, c, lc + 1);
    return true;
}

} // namespace

int PickFile(const char* pattern, char (&result)[PATH_MAX])
{
    result[0] = '\0';
    ListArea area;
    if (!TakeListArea(area))
        return 0;
    char shown[PATH_MAX];
    std::strcpy(shown, pattern);
    int picked = 0;
    for (;;) {
        SetCursorShape(0);
        if (ListEntries(area, shown) == 0) {
            ShowErrorBox("File not found.");
            break;
        }
        BuildItems(area);
        int choice = ShowList(area, shown);
        if (choice == 0)
            break;
        const char* record = area.Record(choice - 1);
        char directory[PATH_MAX];
        std::strcpy(directory, shown);
        DirectoryPart(directory);
        if (record[0] == FileEntry) {
            picked = Join(result, directory, record + 1) ? 1 : 0;
            break;
        }
        char next[PATH_MAX];
        if (record[0] == ParentEntry) {
            directory[std::strlen(directory) - 1] = '\0';
            DirectoryPart(directory);
            std::strcpy(next, directory);
        } else if (!Join(next, directory, record + 1, "/")) {
            continue; // a path too long to name: the same list again
        }
        // The current directory follows the browsing, named by its full path
        // so that it is the one listed whatever was current before.
        DosSetDirectory(next);
        RefreshCurrentDirectory();
        Join(shown, next, "*");
    }
    PoolFree(area.block, area.size);
    SetCursorShape(1);
    return picked;
}

FileAnswer ResolveFileAnswer(char (&answer)[PATH_MAX])
{
    ResolvedPath resolved;
    if (!ResolvePath(answer, resolved, true))
        return NoSuchFile;
    if (HasWildcard(resolved.pattern))
        return PickFile(resolved.pattern, answer) ? ExistingFile : NoChoice;
    std::strcpy(answer, resolved.pattern);
    return resolved.error == 0 ? ExistingFile : NoSuchFile;
}
