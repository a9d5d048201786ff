// Macro files and the -E scrap file: any bytes loaded as a macro file bind
// only whole, usable records, and every macro they hold (or the scrap record
// of an -E file) plays through the command reader without fault. The first
// byte says which of the two the rest is. Macros are read as commands but
// never run: a fuzzed macro must not reach the disk or a shell.
#include "app/editor_run.h"
#include "app/system_memory.h"
#include "base/command_id.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "input/command_reader.h"
#include "input/key_tables.h"
#include "input/macro_playback.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "macro/macro_commands.h"
#include "macro/macro_files.h"
#include "platform/headless_backend.h"
#include "text/text_storage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Every wait for a key outside the macro gets Esc.
class EscBackend : public HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    KeyCode TakeKey() override { return 0x011B; }
};

EscBackend* Screen = nullptr;
// Each input is loaded from a file in memory: a file on the disk, truncated
// and written again for every input, can wait many seconds for a disk that
// other work keeps busy.
int MacroFd = -1;
char MacroPath[32];

// Commands read from a playing macro at most: a macro may jump back on
// itself, and its jumps are only taken when its commands run.
constexpr int MaxCommandsRead = 4096;

void ReadPlayingMacro()
{
    for (int i = 0; i < MaxCommandsRead && MacroPlaying; ++i)
        GetCommand(0);
    StopMacroPlayback();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HandSystemMemoryToPool();
    InitSettings();
    if (!InitTextStorage(1 << 22))
        std::abort();
    Screen = new EscBackend(80, 25);
    ActiveBackend = Screen;
    InitEditorState();
    FrameScreen();
    AdjustForStatusRow(true);
    if (!MakeSystemBuffers())
        std::abort();
    MacroFd = memfd_create("tavlo-fuzz-macro", 0);
    if (MacroFd < 0)
        std::abort();
    std::snprintf(MacroPath, sizeof MacroPath, "/proc/self/fd/%d", MacroFd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool scrapFile = data[0] & 1;
    ++data;
    --size;
    if (scrapFile) {
        TakeScrapImage(data, size < 504 ? size : 504);
        if (ExecuteScrap() != 0)
            ReadPlayingMacro();
        return 0;
    }
    if (ftruncate(MacroFd, 0) != 0 || pwrite(MacroFd, data, size, 0) != ssize_t(size))
        std::abort();
    InitKeyTables();
    if (!LoadMacroFile(MacroPath))
        return 0;
    // The table holds whole records, then FFh bytes; the last record of a
    // key decides its binding.
    std::array<int, KeyMapSize> lastBound;
    lastBound.fill(-1);
    size_t at = 0;
    while (at + MacroHeaderSize <= MacroTableSize &&
           RecordLength(MacroTable + at) != TableEndMark) {
        const uint8_t* record = MacroTable + at;
        const size_t length = RecordLength(record);
        const KeyIndex key = RecordKey(record);
        if (at + MacroHeaderSize + length > MacroTableSize || key >= KeyMapSize)
            std::abort();
        lastBound[key] = length == 1 ? record[MacroHeaderSize] : int(CommandId::PlayMacro);
        at += MacroHeaderSize + length;
    }
    for (int key = 0; key < KeyMapSize; ++key)
        if (lastBound[key] >= 0 && KeyMap[key] != CommandId(lastBound[key]))
            std::abort();
    for (size_t i = at; i < MacroTableSize; ++i)
        if (MacroTable[i] != 0xFF)
            std::abort();
    // Every key the file bound to a macro plays it.
    for (int key = 0; key < KeyMapSize; ++key) {
        const uint8_t* record = nullptr;
        if (KeyMap[key] != CommandId::PlayMacro || FindMacro(KeyIndex(key), record) != UserMacro)
            continue;
        if (StartPlayback(record + MacroHeaderSize, RecordLength(record)))
            ReadPlayingMacro();
    }
    return 0;
}
