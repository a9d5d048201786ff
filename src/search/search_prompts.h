// The prompts of Search and Replace: the string to look for and the options.
#pragma once

#include <cstddef>

// "Search for:" with SearchString as its history. False for Esc and for an
// empty answer (SearchLength is then 0); otherwise FoldedPattern is rebuilt.
bool AskSearchString();

// "Replace with:" with ReplaceString as its history; any answer, even an
// empty one, sets ReplaceLength. False for Esc.
bool AskReplaceString();

// The options prompt, offering the setting's text (`size` bytes, not
// necessarily NUL-terminated) every time. False for Esc; otherwise the
// flags and the replace limit are set from the answer.
bool AskOptions(const char* prompt, const char* setting, size_t size);
