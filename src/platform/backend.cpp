/*
 * Holds the shared backend state, starting without a backend or hooks.
 */
#include "platform/backend.h"

Backend* ActiveBackend = nullptr;
uint8_t EnhancedKeyboardInUse = 0;
bool DisplaySizeChanged = false;
void (*TakeUpDisplaySize)() = nullptr;
void (*SaveBeforeForcedExit)() = nullptr;
