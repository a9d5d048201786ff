// The fill character FillBlock writes over the block.
#pragma once

// The "Fill block with:" prompt's history: the last character entered,
// under utf8 in up to four bytes.
constexpr int FillTextSize = 5;
extern char FillCharacter[FillTextSize]; // NUL-terminated

// A blank to start with.
void InitFillBlock();
