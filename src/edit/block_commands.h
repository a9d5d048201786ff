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

// Through the scrap, the work buffer, the undelete buffer and named buffers.
int16_t Copy();           // 48
int16_t Cut();            // 50
int16_t Paste();          // 60
int16_t PasteOver();      // 141
int16_t CopyBlock();      // 49
int16_t MoveBlock();      // 59
int16_t CopyOver();       // 140
int16_t DeleteBlock();    // 51
int16_t StoreToBuffer();  // 63: "Store to buff:"
int16_t AppendToBuffer(); // 47: "Append to buff:"
int16_t GetFromBuffer();  // 53: "Get from buff:"
