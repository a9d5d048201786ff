#include "ui/help.h"

#include "base/settings.h"
#include "display/video.h"
#include "input/command_reader.h"
#include "ui/help_text.h"

int16_t ShowHelp()
{
    SetCursorShape(0);
    DrawColor = Settings.HelpColor;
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
    // Any key ends the help; a prefix key does not wait for its second key.
    GetCommand(AnyKeyMode);
    return 1;
}
