// The fill character FillBlock writes over the block.
#pragma once

// The "Fill block with:" prompt's history: the last character entered.
constexpr int FillTextSize = 2;
extern char FillCharacter[FillTextSize]; // NUL-terminated

// A blank to start with.
void InitFillBlock();
