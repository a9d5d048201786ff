#include "ui/help.h"

#include "base/settings.h"
#include "display/video.h"
#include "input/command_reader.h"
#include "ui/help_text.h"

namespace {

void DrawHelp()
{
    DrawColor = Settings.HelpColor;
    WholeScreenOutput();
    const std::span<const uint8_t> text = StoredHelpText();
    size_t at = 0;
    char line[HelpLineCapacity];
    for (int row = 1; row <= ScreenRowsInUse; ++row) {
        int length = ExpandHelpLine(text, at, line);
        if (length < 0)
            break;
        SetWritePosition(1, row);
        WriteText(line, length, ScreenColumns);
    }
}

} // namespace

int16_t ShowHelp()
{
    SetCursorShape(0);
    DrawHelp();
    // Any key ends the help; a prefix key does not wait for its second key.
    // A new screen size meanwhile gets the help drawn anew.
    RedrawWholeScreen = DrawHelp;
    GetCommand(AnyKeyMode);
    RedrawWholeScreen = nullptr;
    return 1;
}
