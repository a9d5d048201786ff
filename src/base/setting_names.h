// Every setting by its name, for the settings files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class SettingType : uint8_t {
    Flag,          // on/off/1/0
    Number,        // unsigned, 1, 2 or 4 bytes; decimal or 0x hex
    Color,         // a one-byte PC text attribute: a number, shown in hex
    Character,     // one byte: a one-character text or a number
    Text,          // a NUL-padded text that keeps at least one NUL
    Characters,    // exactly as many characters as the field has bytes
    ExtensionList, // blank-separated extensions, stored NUL-separated
    Choice,        // one word of the setting's choices, stored as its number
};

struct SettingName {
    const char* name;
    SettingType type;
    size_t offset; // into SettingsRecord
    size_t size;   // in bytes
    const char* choices =
        nullptr; // Choice: the words, blank-separated, in the order of their numbers
};

extern const SettingName SettingNames[];
extern const size_t SettingNameCount;

// The setting of that name (case matters, as in the code), or nullptr.
const SettingName* FindSetting(std::string_view name);
