/*
 * Writes a settings record as text that the settings file reader accepts. SettingsText walks the
 * table of names, finds each field by its offset, and ValueText picks the written form by the
 * setting's type. The helpers undo the encodings of the reader: quoting, byte order, NUL-separated
 * lists and choice numbers.
 */
#include "base/settings_text.h"

#include "base/setting_names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// A text in double quotes: printable ASCII as it is, `"` and `\` escaped,
// every other byte as \xHH.
std::string Quoted(std::string_view bytes)
{
    std::string text = "\"";
    for (char c : bytes) {
        const auto byte = uint8_t(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            // Room for the backslash, the x, two digits and the NUL.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        }
    }
    return text + '"';
}

// Builds the number from the highest byte down, as the low byte is stored first: 2Ch 01h gives 1 *
// 256 + 44 = 300. Fields of up to four bytes fit the result.
uint32_t NumberAt(const uint8_t* field, size_t size)
{
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;)
        value = value << 8 | field[i];
    return value;
}

// The extensions between the NULs, blank-separated as the file writes them.
std::string ExtensionList(std::string_view bytes)
{
    std::string list;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        // The NUL padding at the end gives only empty pieces, which add nothing. The default C
        // mode list comes out as "c h cpp hpp cxx hxx".
        if (end > start) {
            if (!list.empty())
                list += ' ';
            list += bytes.substr(start, end - start);
        }
        start = end + 1;
    }
    return list;
}

// The word of a choice; its number only if it has none, which no settings
// file can make.
std::string ChoiceWord(const SettingName& setting, uint8_t number)
{
    const std::string_view choices = setting.choices;
    size_t start = 0;
    // Counts words from 0 just as EncodeChoice does, so both must change together.
    for (int i = 0; start < choices.size(); ++i) {
        const size_t end = std::min(choices.find(' ', start), choices.size());
        if (i == number)
            return std::string(choices.substr(start, end - start));
        start = end + 1;
    }
    return std::to_string(number);
}

// The field pointer must have the setting's full size readable behind it. Flags, colours and
// choices look at the first byte only; any non-zero flag is written as on.
std::string ValueText(const SettingName& setting, const uint8_t* field)
{
    const std::string_view bytes(reinterpret_cast<const char*>(field), setting.size);
    switch (setting.type) {
    case SettingType::Flag:
        return field[0] != 0 ? "on" : "off";
    case SettingType::Number:
        return std::to_string(NumberAt(field, setting.size));
    case SettingType::Color: {
        char hex[5];
        std::snprintf(hex, sizeof hex, "0x%02X", field[0]);
        return hex;
    }
    case SettingType::Character:
    case SettingType::Characters:
        return Quoted(bytes);
    case SettingType::Text:
        // What follows the first NUL is never read.
        return Quoted(bytes.substr(0, bytes.find('\0')));
    case SettingType::ExtensionList:
        return Quoted(ExtensionList(bytes));
    case SettingType::Choice:
        return ChoiceWord(setting, field[0]);
    }
    return "";
}

} // namespace

std::string SettingsText(const SettingsRecord& record)
{
    std::string text = "# Tavlo settings, every one with its value\n";
    const auto* base = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < SettingNameCount; ++i) {
        const SettingName& setting = SettingNames[i];
        text += setting.name;
        text += " = ";
        text += ValueText(setting, base + setting.offset);
        text += '\n';
    }
    return text;
}
