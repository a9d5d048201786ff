// Reading the small files that steer the program itself (the settings file,
// a key script): whole, into memory, and only when they are what they claim.
#pragma once

#include <cstddef>
#include <string>

// Larger than any real settings file or key script: a device that never
// ends (/dev/zero) or a wrong name is stopped here instead of filling memory.
constexpr size_t MaxProgramFileBytes = size_t(16) << 20;

// Reads the file `path` names into `text`. False with the reason in `error`
// ("is a directory", "cannot be read", "is larger than 16 MB") otherwise.
bool ReadProgramFile(const char* path, std::string& text, std::string& error);
