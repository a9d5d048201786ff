// Choosing the file to edit: opening files by name, stepping through the
// ring, and picking one of the loaded files from a list.
#include "base/loop_state.h"
#include "display/video.h"
#include "files/file_commands.h"
#include "files/loader.h"
#include "files/text_reader.h"
#include "text/buffer_ring.h"
#include "text/line_pool.h"
#include "ui/prompt_line.h"
#include "ui/questions.h"

#include <algorithm>
#include <cstring>

int16_t Load()
{
    char answer[PATH_MAX];
    for (;;) {
        if (PromptLine("File to edit:", answer, LastFileNames, FileNamePromptSize, false) < 0)
            return 0;
        const int result = OpenFileList(answer);
        if (result == 0) {
            // A file is open again: quitting the last one earlier no longer
            // sends the editor to the start screen.
            BackToStartScreen = false;
            return 1;
        }
        if (result == LoadOutOfMemory)
            return 0;
    }
}

namespace {

int16_t StepAndPrepare(bool backwards)
{
    StepFile(backwards);
    return PrepareCurrentFile() == 0 ? 1 : 0;
}

// The item buffer of the file list: as much of the pool as is free, less the
// room the list's box needs to save the screen, at most 65,520 bytes.
size_t FileListRoom()
{
    constexpr size_t MostBytes = 65520;
    size_t screenRoom = (82 * size_t(ScreenRowsInUse) * 2 + 15) / 16;
    size_t largest = PoolLargestFree();
    return largest > screenRoom ? std::min((largest - screenRoom) * 16, MostBytes) : 0;
}

// An item holds what the box can show of a name (at most 255 characters):
// the end of a long path, where the names of files in one deep directory
// differ.
size_t ItemRoom()
{
    return size_t(std::clamp(OutputWindow.Width() - 3, 1, 255));
}

// The files of the ring as length-prefixed items, the current one first.
void CollectFileNames(char* items, size_t room, PickListBox& box)
{
    box.count = 0;
    box.width = 0;
    size_t used = 0;
    const size_t itemRoom = ItemRoom();
    PoolAddr record = CurrentBufferRecord;
    do {
        const FileBuffer& buffer = BufferAt(record);
        if (buffer.kind == FileKind) {
            const char* name = ShownFileName(buffer);
            const size_t whole = std::strlen(name);
            const size_t length = std::min(whole, itemRoom);
            if (used + 1 + length > room)
                break;
            items[used] = char(length);
            std::memcpy(items + used + 1, name + (whole - length), length);
            used += 1 + length;
            ++box.count;
            box.width = std::max(box.width, int(length));
        }
        record = buffer.next;
    } while (record != CurrentBufferRecord);
}

} // namespace

int16_t NextFile()
{
    return StepAndPrepare(false);
}

int16_t PrevFile()
{
    return StepAndPrepare(true);
}

int16_t FileList()
{
    const size_t room = FileListRoom();
    if (room == 0 || FileCount == 0)
        return 0;
    const PoolAddr block = PoolAlloc(room);
    if (block == NullAddr)
        return 0;
    char* items = PoolAt<char>(block);
    CollectFileNames(items, room, LoadedFilesBox);
    LoadedFilesBox.items = items;
    LoadedFilesBox.selected = 1;
    const int picked = LoadedFilesBox.count > 0 ? PickList(LoadedFilesBox) : 0;
    PoolFree(block, room);
    if (picked <= 1)
        return 0;
    for (int step = 1; step < picked; ++step)
        StepFile(false);
    return PrepareCurrentFile() == 0 ? 1 : 0;
}
