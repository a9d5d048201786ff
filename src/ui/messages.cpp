/*
 * Joins message texts and shows errors that hold up the program until Esc: the text is drawn, keys
 * are read and dropped, then the drawing state is put back. Other layers report through hooks that
 * InitMessages sets, so it must run before their errors can arrive here.
 */
#include "ui/messages.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/frame.h"
#include "display/popups.h"
#include "input/command_reader.h"
#include "input/input_errors.h"
#include "text/line_pool.h"
#include "text/window_ring.h"

#include <algorithm>
#include <cstring>

std::string MessageBuffer;

void InitMessages()
{
    MessageBuffer.clear();
    OutOfMemoryReporter = [] { ShowOutOfMemory(); };
    InputErrorReporter = ShowErrorBox;
}

const char* JoinMessage(std::initializer_list<std::string_view> parts)
{
    // No part may view MessageBuffer itself, since it is emptied before the parts are read.
    MessageBuffer.clear();
    for (std::string_view part : parts)
        MessageBuffer += part;
    return MessageBuffer.c_str();
}

int16_t ShowErrorBox(const char* text)
{
    static constexpr std::string_view PressEsc = " - Press <Esc>";
    // Built apart from MessageBuffer: the text is often a joined message.
    std::string message = std::string(text) + std::string(PressEsc);
    ScreenRect savedWindow = OutputWindow;
    CellPosition savedPosition = WritePosition;
    uint8_t savedColor = DrawColor;

    // "Out of memory" makes a message of 27 bytes, so the right edge is column 30 and the inside
    // 28 columns, one more than the text.
    bool boxed = PopupOpen(1, 1, std::min(int(message.size()) + 3, ScreenColumns), 3, 1, "");
    int width = boxed ? OutputWindow.Width() : MoveToStatusLine();
    // A message wider than the screen loses the end of its text, never the
    // words that say how to go on.
    if (int(message.size()) > width && width > int(PressEsc.size()))
        message.erase(size_t(width) - PressEsc.size(), message.size() - size_t(width));
    int shown = std::min(int(message.size()), width);
    DrawColor = Settings.ErrorColor;
    CellPosition start = WritePosition;
    // The cursor goes by the cells written, not by bytes, because a UTF-8 character can take
    // several bytes.
    const int cells = WriteUtf8Text(message.data(), shown, shown);
    PlaceCursor(start.column + cells, start.row);
    WriteRepeated(' ', width - shown);

    if (IsOn(Settings.Sound))
        Beep();
    while (GetCommand(MessageMode) != CommandId::Escape) {
    }

    if (boxed) {
        PopupClose();
    } else {
        // Without a box there is no pop-up to close, so the window and position are restored by
        // hand and the overwritten status line is marked for redrawing.
        StatusDirty = true;
        OutputWindow = savedWindow;
        WritePosition = savedPosition;
    }
    DrawColor = savedColor;
    return 0;
}

// PickList passes this 0 on as its own result, which the menu bar reads as nothing picked.
int16_t ShowOutOfMemory()
{
    return ShowErrorBox("Out of memory");
}
