// Setting overrides read at start-up from settings files (the places are in
// base/settings_sources.h), so a user, an installation or a test case can
// change the built-in defaults without a rebuild.
//
// One setting per line, `Name = value`: flags on/off/1/0, numbers decimal or
// 0x hex, texts in double quotes (\" \\ and \xHH inside); `#` starts a
// comment; blank lines are skipped.
#pragma once

#include "base/settings.h"

#include <string>
#include <string_view>

// Applies one line to `record`; false with the reason in `error` when the
// line is not a valid setting (the record is then unchanged).
bool ApplySettingLine(std::string_view line, SettingsRecord& record, std::string& error);

// Applies every line of the file to Settings; false after writing
// "tavlo: FILE:LINE: reason" (or why the file cannot be read) to standard
// error. Lines before a bad one stay applied; the caller stops the program.
bool ApplySettingsFile(const char* path);
