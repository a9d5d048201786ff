// The handlers of the search commands.
#pragma once

#include <cstdint>

int16_t Search();     // 107
int16_t Replace();    // 108
int16_t SearchNext(); // 109: the last Search or Replace once more

int16_t MatchBracket();  // 121
int16_t Sort();          // 151: the lines of a column block by its columns
int16_t FillBlock();     // 155
int16_t Upper();         // 142
int16_t Lower();         // 143
int16_t Flip();          // 144
int16_t NextParagraph(); // 145
int16_t PrevParagraph(); // 146
int16_t EndParagraph();  // 147
