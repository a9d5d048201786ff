// A settings record written out as a settings file (tavlo --print-settings):
// every setting in the order of the record, one `Name = value` line each, in
// the forms the settings file reads, so the text read back gives the same
// values.
#pragma once

#include "base/settings.h"

#include <string>

std::string SettingsText(const SettingsRecord& record);
