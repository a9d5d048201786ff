#include "platform/backend.h"

Backend* ActiveBackend = nullptr;
bool DisplaySizeChanged = false;
void (*SaveBeforeForcedExit)() = nullptr;
