// The commands that carry the block through a buffer: the scrap for Copy,
// Cut and the pastes, the work buffer for copies and moves within the text,
// the file's undelete buffer for DeleteBlock, and buffers the user names.
#include "edit/block_commands.h"

#include "edit/block_transfer.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/file_buffer.h"
#include "ui/prompt_line.h"

#include <climits>
#include <cstdio>

namespace {

constexpr const char* Scrap = "++sys1++";
constexpr const char* Work = "++sys2++";
// A buffer's name holds at most 79 characters.
constexpr int BufferNameSize = 80;

// Asks for a buffer's name, empty at first; false for Esc or no name.
bool AskBufferName(const char* prompt, char (&name)[BufferNameSize])
{
    name[0] = '\0';
    return PromptLine(prompt, name, nullptr, BufferNameSize, false) > 0;
}

// Through the work buffer to the cursor: the block is stored and inserted at
// once. Whatever a failed store left there is inserted, so nothing is lost.
int16_t CarryBlock(unsigned storeFlags, unsigned insertFlags)
{
    bool stored = StoreBlock(Work, storeFlags);
    bool inserted = InsertBuffer(Work, InsertRemoveFromSource | InsertKeepMarked | insertFlags);
    return stored && inserted;
}

} // namespace

int16_t Copy()
{
    return StoreBlock(Scrap, 0);
}

int16_t Cut()
{
    return StoreBlock(Scrap, StoreDelete);
}

int16_t Paste()
{
    return InsertBuffer(Scrap, InsertKeepMarked | InsertColumns);
}

int16_t PasteOver()
{
    return InsertBuffer(Scrap, InsertKeepMarked);
}

int16_t CopyBlock()
{
    if (!BlockCheck())
        return 0;
    return CarryBlock(0, InsertColumns);
}

int16_t MoveBlock()
{
    if (!BlockCheck())
        return 0;
    return CarryBlock(StoreDelete | StoreForMove, InsertColumns);
}

int16_t CopyOver()
{
    if (!BlockCheck() || BlockKind != ColumnBlock)
        return 0;
    return CarryBlock(0, 0);
}

int16_t DeleteBlock()
{
    if (!BlockHere() || CurrentBuffer.undeleteBuffer == NullAddr)
        return 0;
    char name[PATH_MAX];
    std::snprintf(name, sizeof name, "%s", BufferAt(CurrentBuffer.undeleteBuffer).FileName);
    return StoreBlock(name, StoreDelete | StoreAppend);
}

int16_t StoreToBuffer()
{
    char name[BufferNameSize];
    if (!BlockCheck() || !AskBufferName("Store to buff:", name))
        return 0;
    return StoreBlock(name, StoreKeepMarked);
}

int16_t AppendToBuffer()
{
    char name[BufferNameSize];
    if (!BlockCheck() || !AskBufferName("Append to buff:", name))
        return 0;
    return StoreBlock(name, StoreAppend | StoreKeepMarked);
}

int16_t GetFromBuffer()
{
    char name[BufferNameSize];
    if (!AskBufferName("Get from buff:", name))
        return 0;
    return InsertBuffer(name, InsertKeepMarked | InsertColumns);
}
