/*
 * Puts the prompts of Search and Replace and turns each answer into the shared search state. A
 * negative result from PromptLine ends the function before that state is touched, so the earlier
 * length, pattern or flags stay in force.
 */
#include "search/search_prompts.h"

#include "search/replace_run.h"
#include "search/search_state.h"
#include "ui/prompt_line.h"

#include <algorithm>
#include <cstring>

namespace {

// The options prompt holds at most 8 characters.
constexpr int OptionsSize = 9;

} // namespace

bool AskSearchString()
{
    static char answer[SearchTextSize];
    const int length = PromptLine("Search for:", answer, SearchString, SearchTextSize, false);
    if (length < 0)
        return false;
    // Stored before the check for an empty answer, so that SearchNext also finds nothing to
    // repeat.
    SearchLength = length;
    if (length == 0)
        return false;
    FoldPattern();
    return true;
}

bool AskReplaceString()
{
    static char answer[SearchTextSize];
    const int length = PromptLine("Replace with:", answer, ReplaceString, SearchTextSize, false);
    if (length < 0)
        return false;
    ReplaceLength = length;
    return true;
}

bool AskOptions(const char* prompt, const char* setting, size_t size)
{
    // The configured answer is offered every time; what was typed last time
    // is not remembered.
    static char history[OptionsSize];
    static char answer[OptionsSize];
    // At most 8 characters are taken, so the terminator below stays inside the 9 bytes even when
    // the setting has no NUL.
    const size_t kept = strnlen(setting, std::min(size, size_t(OptionsSize - 1)));
    std::memcpy(history, setting, kept);
    history[kept] = 0;
    if (PromptLine(prompt, answer, history, OptionsSize, false) < 0)
        return false;
    ParseOptions(answer);
    return true;
}
