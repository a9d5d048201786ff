// The prompt line: a one-line editor for every question that wants text.
#pragma once

// Asks for text in `buffer` (size bytes; at most size - 1 characters).
// The initial text is `history` when given, else the buffer's contents; on
// Enter the text goes into `history` too. With digitsOnly, only 0..9 can be
// typed. Returns the text's length, or -1 for Esc (history unchanged).
int PromptLine(const char* prompt, char* buffer, char* history, int size, bool digitsOnly);
