// Commands that hand the whole screen to something else, and the wrapper
// that gives the editor its screen back afterwards.
#include "base/command_runner.h"
#include "base/settings.h"
#include "display/screen_frame.h"
#include "display/user_screen.h"
#include "display/video.h"
#include "display/windows.h"
#include "files/file_commands.h"
#include "ui/help.h"

int16_t RunOutsideEditor(int16_t (*action)())
{
    const uint8_t colour = DrawColor;
    const int rows = ScreenRowsInUse;
    const int columns = ScreenColumns;
    WholeScreenOutput();
    const int16_t result = action();
    // The action may have changed the screen's size.
    InitVideo();
    DrawColor = colour;
    SetCursorShape(1);
    FrameScreen();
    AdjustForStatusRow(true);
    if (ScreenRowsInUse != rows || ScreenColumns != columns)
        RunCommand(CommandId::OneWindow);
    RedrawAllWindows();
    return result;
}

int16_t HelpCommand()
{
    return RunOutsideEditor(ShowHelp);
}

int16_t UserScreenCommand()
{
    return RunOutsideEditor(UserScreen);
}

int16_t ToggleLineModeCommand()
{
    return RunOutsideEditor(ToggleLineMode);
}

int16_t LineMode4350Command()
{
    return RunOutsideEditor(LineMode4350);
}

int16_t LineMode25Command()
{
    return RunOutsideEditor(LineMode25);
}
