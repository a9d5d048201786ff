// Typing the date, the time and the file name at the cursor.

#include "edit/edit_commands.h"
#include "edit/stamps.h"
#include "input/command_reader.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"

#include <cstdio>
#include <cstring>

void (*ReadClock)(DateTimeRecord& record) = DosGetDateTime;

void InitStamps()
{
    ReadClock = DosGetDateTime;
}

namespace {

constexpr const char* DayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Inserted whatever InsertMode is; the cursor ends after the text.
int16_t InsertText(const char* text)
{
    if (!EnsureLine()) {
        return 0;
    }
    InsChars(reinterpret_cast<const uint8_t*>(text), int(std::strlen(text)));
    return 1;
}

} // namespace

int16_t InsertDate()
{
    DateTimeRecord now;
    ReadClock(now);
    char text[32];
    std::snprintf(text, sizeof text, "%s  %02u-%02u-%04u  ", DayNames[now.weekday % 7],
                  unsigned(now.month), unsigned(now.day), unsigned(now.year));
    return InsertText(text);
}

int16_t InsertTime()
{
    DateTimeRecord now;
    ReadClock(now);
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u ", unsigned(now.hour), unsigned(now.minute),
                  unsigned(now.second));
    return InsertText(text);
}

int16_t InsertFileName()
{
    // Typed through the reader, so matching and wrap apply as to any key.
    StuffText(CurrentBuffer.FileName, int(std::strlen(CurrentBuffer.FileName)));
    return 1;
}
