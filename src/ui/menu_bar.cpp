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

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The bar's box: rows 2 to 4, the full width of a standard screen, or of a
// narrower one.
constexpr int BarLeft = 1;
constexpr int BarTop = 2;
constexpr int StandardBarRight = 80;
constexpr int BarBottom = 4;

// Where the titles stand in the bar now open, and its right edge; whether
// the screen changed its size since the bar was laid out.
BarTitle Titles[MenuCount];
int BarRight = 0;
bool BarStale = false;

const BarTitle& TitleOf(int k)
{
    return Titles[k - 1];
}

void DrawBar(int selected)
{
    DrawColor = Settings.MenuColor;
    SetWritePosition(1, 1);
    WriteText("", 0, OutputWindow.Width());
    for (int k = 1; k <= MenuCount; ++k) {
        const BarTitle& title = TitleOf(k);
        DrawColor = k == selected ? Settings.MenuSelectColor : Settings.MenuColor;
        SetWritePosition(title.column, 1);
        WriteText(MenuDescriptions[k - 1].title.text, title.width, title.width);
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

// Lays the bar out for the screen's width and opens its box; false, with
// "Out of memory" shown, when the box cannot be had. Each pull-down hangs
// under its title; one that would leave the screen moves left, as every pick
// list does.
bool OpenBar()
{
    BarStale = false;
    BarRight = std::min(StandardBarRight, ScreenColumns);
    LayOutMenuBar(BarRight - BarLeft - 1, Titles);
    for (int k = 0; k < MenuCount; ++k)
        MenuPulldowns[k].left = Titles[k].column;
    if (PopupOpen(BarLeft, BarTop, BarRight, BarBottom, 0, ""))
        return true;
    BarRight = 0;
    ShowOutOfMemory();
    return false;
}

// After a change of the screen's size the bar is laid out anew, before any
// pull-down opens: none opens where the screen no longer reaches. False when
// the bar could not be opened again.
bool FitBarToScreen(int k)
{
    if (!BarStale)
        return true;
    PopupClose();
    if (!OpenBar())
        return false;
    DrawBar(k);
    MenuHighlighted = k;
    PlaceCursor(TitleOf(k).column, 1);
    return true;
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
            if (!FitBarToScreen(k))
                return CommandId::NoCommand;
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

void LayOutMenuBar(int inside, BarTitle (&titles)[MenuCount])
{
    const MenuTitle& last = MenuDescriptions[MenuCount - 1].title;
    if (last.column + last.width - 1 <= inside) {
        for (int k = 0; k < MenuCount; ++k)
            titles[k] = {MenuDescriptions[k].title.column, MenuDescriptions[k].title.width};
        return;
    }
    // Every title is cut to the longest width that lets all of them stand
    // one blank apart; what is left over spreads between them.
    int cut = 0;
    int used = 0;
    for (const MenuDescription& menu : MenuDescriptions)
        cut = std::max(cut, menu.title.width);
    for (;; --cut) {
        used = 0;
        for (const MenuDescription& menu : MenuDescriptions)
            used += std::min(menu.title.width, cut);
        if (used + MenuCount - 1 <= inside || cut == 1)
            break;
    }
    const int room = inside - used;
    const int margin = room > MenuCount - 1 ? 1 : 0;
    const int gap = std::max(1, (room - margin) / (MenuCount - 1));
    int column = 1 + margin;
    for (int k = 0; k < MenuCount; ++k) {
        titles[k] = {column, std::min(MenuDescriptions[k].title.width, cut)};
        column += titles[k].width + gap;
    }
}

void MarkMenuBarForLayout()
{
    BarStale = BarRight != 0;
}

int16_t MainMenu()
{
    const uint8_t savedColour = DrawColor;
    if (!OpenBar())
        return int16_t(CommandId::NoCommand);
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

    if (BarRight != 0)
        PopupClose();
    BarRight = 0;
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
