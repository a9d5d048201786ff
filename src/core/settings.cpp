/*
 * Holds the global settings record and resets it to default-constructed values.
 */
#include "core/settings.h"

SettingsRecord Settings;

void InitSettings() { Settings = SettingsRecord{}; }
