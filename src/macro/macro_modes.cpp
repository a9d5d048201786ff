// Mode switches for macros: a macro can set a mode it needs, and save and
// restore the user's modes around itself, and learn from the result whether
// anything changed.

#include "macro/macro_modes.h"

#include "base/command_runner.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/windows.h"

namespace {

// The one saved set of PushModes; a second push overwrites the first.
struct SavedModes {
    bool screenUpdatesOff = false;
    uint8_t sound = 1;
    uint8_t wordWrap = 0;
    uint8_t autoIndent = 0;
    uint8_t insertMode = 1;
};

SavedModes Saved;

// Runs a mode's toggle command when the mode differs from the wanted one, so
// the status line and the cursor shape follow as for a typed toggle.
void ToggleToMatch(uint8_t now, uint8_t wanted, CommandId toggle)
{
    if (IsOn(now) != IsOn(wanted))
        RunCommand(toggle);
}

} // namespace

void InitMacroModes()
{
    Saved = SavedModes{};
}

int16_t SoundOn()
{
    if (IsOn(Settings.Sound))
        return 0;
    Settings.Sound = 1;
    return 1;
}

int16_t SoundOff()
{
    if (!IsOn(Settings.Sound))
        return 0;
    Settings.Sound = 0;
    return 1;
}

int16_t ScreenUpdatesOn()
{
    if (!ScreenUpdatesOff)
        return 0;
    ScreenUpdatesOff = false;
    RedrawAllWindows();
    return 1;
}

int16_t ScreenUpdatesOffCmd()
{
    if (ScreenUpdatesOff)
        return 0;
    ScreenUpdatesOff = true;
    return 1;
}

int16_t PushModes()
{
    Saved = {ScreenUpdatesOff, Settings.Sound, Settings.WordWrap, Settings.AutoIndent,
             Settings.InsertMode};
    return 1;
}

int16_t PopModes()
{
    ScreenUpdatesOff = Saved.screenUpdatesOff;
    Settings.Sound = Saved.sound;
    ToggleToMatch(Settings.WordWrap, Saved.wordWrap, CommandId::ToggleWordwrap);
    ToggleToMatch(Settings.AutoIndent, Saved.autoIndent, CommandId::ToggleIndent);
    ToggleToMatch(Settings.InsertMode, Saved.insertMode, CommandId::ToggleInsert);
    return 1;
}
