// The mode switches: each flips its setting; the status line and the cursor
// shape show the editing modes.

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/video.h"
#include "edit/edit_commands.h"
#include "text/current_line.h"

int16_t ToggleInsert()
{
    Toggle(Settings.InsertMode);
    SetCursorShape(1);
    StatusDirty = true;
    return 1;
}

int16_t ToggleIndent()
{
    Toggle(Settings.AutoIndent);
    StatusDirty = true;
    return 1;
}

int16_t ToggleWordwrap()
{
    Toggle(Settings.WordWrap);
    StatusDirty = true;
    return 1;
}

int16_t ToggleEnterMatching()
{
    Toggle(Settings.EnterMatching);
    return 1;
}

int16_t ToggleBackups()
{
    Toggle(Settings.MakeBackups);
    return 1;
}

int16_t ToggleSmartTabs()
{
    Toggle(Settings.SmartTabs);
    return 1;
}

int16_t ToggleTabsOut()
{
    Toggle(Settings.TabsOut);
    return 1;
}

int16_t ToggleTabsExpand()
{
    Toggle(Settings.TabsExpand);
    // The cursor line is shown under the new rule at once.
    TextDirty = true;
    CommitLine();
    LoadLine();
    return 1;
}

int16_t ToggleSwap()
{
    Settings.SwapMode = Settings.SwapMode == 0 ? 2 : 0;
    return 1;
}

int16_t InsertOn()
{
    return IsOn(Settings.InsertMode) ? 0 : ToggleInsert();
}

int16_t AutoIndentOn()
{
    return IsOn(Settings.AutoIndent) ? 0 : ToggleIndent();
}

int16_t WordWrapOn()
{
    return IsOn(Settings.WordWrap) ? 0 : ToggleWordwrap();
}
