// The prompts for the tab widths and the right margin.

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/text_utils.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "ui/prompt_line.h"

#include <algorithm>
#include <cstdio>

namespace {

// Asks for a number in [lowest, highest], offering the current value; false
// on Escape and on an answer out of range (nothing changes then).
bool AskNumber(const char* prompt, int lowest, int highest, int& value)
{
    char answer[12];
    int digits = highest >= 100 ? 3 : 2;
    std::snprintf(answer, sizeof answer, "%d", std::clamp(value, 0, highest));
    if (PromptLine(prompt, answer, nullptr, digits + 1, false) < 0) {
        return false;
    }
    int32_t number = ParseNumber(answer);
    if (number < lowest || number > highest) {
        return false;
    }
    value = int(number);
    return true;
}

} // namespace

int16_t SetPtabWidth()
{
    int width = CurrentBuffer.PhysicalTabWidth;
    if (!AskNumber("Physical tab width [2,4,8]:", 1, 12, width)) {
        return 0;
    }
    CurrentBuffer.PhysicalTabWidth = width;
    // The cursor line is expanded again with the new width.
    CommitLine();
    LoadLine();
    TextDirty = true;
    return 1;
}

int16_t SetCtabWidth()
{
    int width = CurrentBuffer.CursorTabWidth;
    if (!AskNumber("Cursor tab width [2..12]:", 2, 12, width)) {
        return 0;
    }
    CurrentBuffer.CursorTabWidth = width;
    return 1;
}

int16_t SetRightMargin()
{
    int margin = Settings.RightMargin;
    if (!AskNumber("Right margin [1..500]:", 1, 500, margin)) {
        return 0;
    }
    Settings.RightMargin = uint16_t(margin);
    Settings.WordWrap = 1;
    StatusDirty = true;
    return 1;
}
