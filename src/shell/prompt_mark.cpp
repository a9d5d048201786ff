/*
 * Rewrites PROMPT in the process's own environment, so a second call would append the mark again.
 */
#include "shell/prompt_mark.h"

#include <cstdlib>
#include <string>

void MarkPromptInEnvironment()
{
    const char* prompt = std::getenv("PROMPT");
    if (prompt == nullptr)
        return;
    const std::string marked = std::string(prompt) + "[TA] ";
    setenv("PROMPT", marked.c_str(), 1);
}
