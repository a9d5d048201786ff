// The handlers of the block commands: marking, going to the block's ends,
// and moving text between the block, the scrap and named buffers.
#pragma once

#include <cstdint>

// Marking.
int16_t MarkBegin();      // 55
int16_t MarkEnd();        // 56
int16_t MarkInclusive();  // 52
int16_t MarkLine();       // 57
int16_t MarkCharacter();  // 138
int16_t MarkColumn();     // 139
int16_t MarkWord();       // 58
int16_t UnmarkBlock();    // 64
int16_t GotoBlockBegin(); // 11
int16_t GotoBlockEnd();   // 10
