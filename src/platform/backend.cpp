#include "platform/backend.h"

Backend* ActiveBackend = nullptr;
bool DisplaySizeChanged = false;
void (*TakeUpDisplaySize)() = nullptr;
void (*SaveBeforeForcedExit)() = nullptr;
