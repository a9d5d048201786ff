#include "base/events.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/video.h"
#include "input/command_reader.h"
#include "ui/menu.h"
#include "ui/menu_commands.h"
#include "ui/menu_recording.h"
#include "ui/messages.h"

#include <cctype>
#include <cstring>

namespace {

// The bar's box: the full width of a standard screen, rows 2 to 4.
constexpr int BarLeft = 1;
constexpr int BarTop = 2;
constexpr int BarRight = 80;
constexpr int BarBottom = 4;

const MenuTitle& TitleOf(int k)
{
    return MenuDescriptions[k - 1].title;
}

void DrawBar(int selected)
{
    DrawColor = Settings.MenuColor;
    SetWritePosition(1, 1);
    WriteText("", 0, OutputWindow.Width());
    for (int k = 1; k <= MenuCount; ++k) {
        const MenuTitle& title = TitleOf(k);
        DrawColor = k == selected ? Settings.MenuSelectColor : Settings.MenuColor;
        SetWritePosition(title.column, 1);
        WriteText(title.text, title.width, title.width);
    }
}

void Highlight(int oldMenu, int newMenu)
{
    SetWritePosition(TitleOf(oldMenu).column, 1);
    SetAttributes(Settings.MenuColor, TitleOf(oldMenu).width);
    SetWritePosition(TitleOf(newMenu).column, 1);
    SetAttributes(Settings.MenuSelectColor, TitleOf(newMenu).width);
    PlaceCursor(TitleOf(newMenu).column, 1);
}

int Wrapped(int k)
{
    if (k < 1)
        return MenuCount;
    if (k > MenuCount)
        return 1;
    return k;
}

// One key read on the bar: moves k, or asks for the pull-down to open.
// True when the bar is to close.
bool BarKey(int& k, bool& pulldown)
{
    switch (GetCommand(MessageMode)) {
    case CommandId::MainMenu:
    case CommandId::Escape:
        return true;
    case CommandId::Return:
    case CommandId::CursorDown:
    case CommandId::CursorUp:
        pulldown = true;
        break;
    case CommandId::CursorRight:
        ++k;
        break;
    case CommandId::CursorLeft:
        --k;
        break;
    case CommandId::BeginFile:
    case CommandId::BeginLine:
    case CommandId::BeginWindow:
    case CommandId::PageUp:
        k = 1;
        break;
    case CommandId::EndFile:
    case CommandId::EndLine:
    case CommandId::EndWindow:
    case CommandId::PageDown:
        k = MenuCount;
        break;
    case CommandId::InsertChar: {
        uint8_t ch = uint8_t(std::toupper(CurrentEvent.ch));
        if (ch == ' ') {
            ++k;
        } else if (ch != 0) {
            const char* at = std::strchr(MenuBarHotkeys, ch);
            if (at) {
                k = int(at - MenuBarHotkeys) + 1;
                pulldown = true;
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// Runs the bar until an item is picked or the bar is left; the picked
// command, or NoCommand.
CommandId RunBar()
{
    int& k = MenuIndex;
    k = LastMenu;
    MenuHighlighted = k;
    DrawBar(k);
    PlaceCursor(TitleOf(k).column, 1);
    bool pulldown = false;
    for (;;) {
        RewriteSwitchLabels();
        if (BarKey(k, pulldown))
            return CommandId::NoCommand;
        for (;;) {
            k = Wrapped(k);
            if (k != MenuHighlighted)
                Highlight(MenuHighlighted, k);
            MenuHighlighted = k;
            if (!pulldown)
                break;
            PickListBox& box = MenuPulldowns[k - 1];
            int item = PickList(box);
            if (item > 0)
                return MenuDescriptions[k - 1].items[item - 1].command;
            if (box.lastCommand == CommandId::CursorRight)
                ++k;
            else if (box.lastCommand == CommandId::CursorLeft)
                --k;
            else
                pulldown = false;
        }
    }
}

} // namespace

int16_t MainMenu()
{
    const uint8_t savedColour = DrawColor;
    if (!PopupOpen(BarLeft, BarTop, BarRight, BarBottom, 0, "")) {
        ShowOutOfMemory();
        return int16_t(CommandId::NoCommand);
    }
    // The menu keys are not part of a recording: the picked command is
    // recorded when the loop runs it.
    const bool pausedRecording = MacroRecording && !MacroPlaying;
    const bool recordingPlayed = MacroRecording && MacroPlaying;
    if (pausedRecording) {
        MacroRecording = false;
        DropMenuOpener();
    }
    SetCursorShape(0);

    CommandId chosen = RunBar();

    PopupClose();
    DrawColor = savedColour;
    LastMenu = MenuIndex;
    SetCursorShape(1);
    if (chosen != CommandId::NoCommand) {
        EventPending = true;
        CurrentEvent.command = chosen;
        CurrentEvent.ch = 0;
        CurrentEvent.pasted = false;
    }
    if (pausedRecording)
        MacroRecording = true;
    if (recordingPlayed && MacroRecording)
        PatchRecordingAfterMenu(chosen);
    return int16_t(chosen);
}

int16_t Escape()
{
    if (!Settings.EscapeOpensMenu)
        return 1;
    return MainMenu();
}
