/*
 * Holds the program's one settings record and resets it by assigning a default-constructed one.
 */
#include "base/settings.h"

SettingsRecord Settings;

void InitSettings()
{
    Settings = SettingsRecord{};
}
