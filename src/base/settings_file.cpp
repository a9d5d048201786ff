/*
 * Turns the text of a settings file into bytes of the settings record. ApplySettingsFile cuts the
 * text into lines and passes each to ApplySettingLine, which drops the comment, splits name from
 * value, looks the name up and has EncodeValue build the field's bytes in a separate string. Those
 * bytes are copied into the record only after the whole value has been accepted. The reason for a
 * refusal travels up through the error string, and ApplySettingsFile prints it with the line
 * number and stops there.
 */
#include "base/settings_file.h"

#include "base/program_file.h"
#include "base/setting_names.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // A carriage return is dropped at the end only, so lines ending in CR LF read like those
    // ending in LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Cuts a "#" comment that stands outside double quotes.
std::string_view WithoutComment(std::string_view line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside quotes a backslash takes the next character with it, so \" does not end the text
        // and a later # still belongs to it.
        if (quoted && line[i] == '\\')
            ++i;
        else if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && line[i] == '#')
            return line.substr(0, i);
    }
    return line;
}

// Gives 0 to 15 for a hex digit in either case and -1 for anything else. The casts matter: the
// ctype functions are undefined for negative values, which a plain char above 7Fh can have.
int HexDigit(char c)
{
    if (std::isdigit(uint8_t(c)))
        return c - '0';
    if (std::isxdigit(uint8_t(c)))
        return std::tolower(uint8_t(c)) - 'a' + 10;
    return -1;
}

// Reads a decimal or 0x-hex number up to `limit`; false when malformed or
// larger.
bool ReadNumber(std::string_view text, uint64_t limit, uint64_t& value)
{
    int base = 10;
    // The prefix counts only with something after it: a bare "0x" stays decimal and is then
    // refused at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    value = 0;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0 || digit >= base)
            return false;
        // The value is checked against the limit after every digit, so with limits of at most 32
        // bits this 64-bit step cannot overflow, however long the digits run.
        value = value * uint64_t(base) + uint64_t(digit);
        if (value > limit)
            return false;
    }
    return true;
}

// Reads a double-quoted text with its escapes; false when malformed.
bool ReadText(std::string_view text, std::string& bytes, std::string& error)
{
    // The size test refuses a lone quote, which would otherwise serve as both the opening and the
    // closing one.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        error = "a text must stand in double quotes";
        return false;
    }
    text = text.substr(1, text.size() - 2);
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            error = "a double quote inside a text is written \\\"";
            return false;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            // The escaped character is taken by stepping over it, so the quote test above never
            // sees it. A backslash just before the closing quote has nothing after it here and
            // ends in the unknown escape error.
            bytes += text[++i];
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 &&
                   HexDigit(text[i + 3]) >= 0) {
            // Exactly two digits are read: \x41 gives 4 * 16 + 1 = 65, the letter A, and a further
            // hex digit after it is ordinary text.
            bytes += char(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            error = "unknown escape in a text (use \\\" \\\\ or \\xHH)";
            return false;
        }
    }
    return true;
}

// A choice's number: the place of the value among the setting's words.
bool EncodeChoice(const SettingName& setting, std::string_view value, std::string& bytes,
                  std::string& error)
{
    // The setting must have its words set, as a string_view cannot be made from nullptr.
    const std::string_view choices = setting.choices;
    size_t start = 0;
    for (int number = 0; start < choices.size(); ++number) {
        // The last word has no blank after it, so find gives npos and min turns that into the end
        // of the list. With the words "one two three", "two" starts at 4, ends at 7 and is stored
        // as 1.
        size_t end = std::min(choices.find(' ', start), choices.size());
        if (choices.substr(start, end - start) == value) {
            bytes.assign(1, char(number));
            return true;
        }
        start = end + 1;
    }
    std::string words;
    for (char c : choices)
        words += c == ' ' ? std::string(", ") : std::string(1, c);
    error = std::string(setting.name) + " takes one of " + words;
    return false;
}

// Turns the value text into the field's bytes.
bool EncodeValue(const SettingName& setting, std::string_view value, std::string& bytes,
                 std::string& error)
{
    const std::string name = setting.name;
    uint64_t number = 0;
    switch (setting.type) {
    case SettingType::Flag:
        if (value == "on" || value == "1" || value == "off" || value == "0") {
            bytes.assign(1, char(value == "on" || value == "1"));
            return true;
        }
        error = name + " takes on, off, 1 or 0";
        return false;
    case SettingType::Number:
    case SettingType::Color: {
        // The largest value the field can hold: 255 for one byte, 65535 for two, and the 32-bit
        // maximum from four bytes up.
        uint64_t limit = setting.size >= 4 ? 0xFFFFFFFFu : (uint64_t(1) << (8 * setting.size)) - 1;
        if (!ReadNumber(value, limit, number)) {
            error = name + " takes a number from 0 to " + std::to_string(limit);
            return false;
        }
        bytes.assign(setting.size, 0);
        // The low byte goes first: 300 in a two-byte field becomes 2Ch 01h.
        for (size_t i = 0; i < setting.size; ++i)
            bytes[i] = char((number >> (8 * i)) & 0xFF);
        return true;
    }
    case SettingType::Character:
        // The number is tried first, so a bare 7 stores the code 7, while "7" in quotes stores the
        // digit character, code 37h.
        if (ReadNumber(value, 255, number)) {
            bytes.assign(1, char(number));
            return true;
        }
        if (ReadText(value, bytes, error) && bytes.size() == 1)
            return true;
        // Replaces any reason ReadText gave, since a number would have been accepted as well.
        error = name + " takes one character in double quotes, or its code";
        return false;
    case SettingType::Text:
        if (!ReadText(value, bytes, error))
            return false;
        // A text as long as the field is refused too, because one byte must remain for the NUL.
        if (bytes.size() >= setting.size) {
            error = name + " holds at most " + std::to_string(setting.size - 1) + " characters";
            return false;
        }
        // Padding to the full size also overwrites what is left of a longer earlier value.
        bytes.resize(setting.size, '\0');
        return true;
    case SettingType::Characters:
        if (!ReadText(value, bytes, error))
            return false;
        if (bytes.size() != setting.size) {
            error = name + " takes exactly " + std::to_string(setting.size) + " characters";
            return false;
        }
        return true;
    case SettingType::ExtensionList: {
        std::string list;
        if (!ReadText(value, list, error))
            return false;
        bytes.clear();
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find(' ', start);
            if (end == std::string::npos)
                end = list.size();
            // Blanks in a row or at either end give empty pieces, which are skipped; "c  pas" is
            // stored as c, NUL, pas, NUL.
            if (end > start)
                bytes += list.substr(start, end - start) + '\0';
            start = end + 1;
        }
        // Each extension's NUL is already counted, so a list may fill the field to its last byte.
        if (bytes.size() > setting.size) {
            error = name + " holds at most " + std::to_string(setting.size) +
                    " bytes (each extension and its NUL)";
            return false;
        }
        bytes.resize(setting.size, '\0');
        return true;
    }
    case SettingType::Choice:
        return EncodeChoice(setting, value, bytes, error);
    }
    return false;
}

} // namespace

bool ApplySettingLine(std::string_view line, SettingsRecord& record, std::string& error)
{
    // The comment goes first, so that the blanks in front of it become trailing blanks and are
    // trimmed.
    line = TrimBlanks(WithoutComment(line));
    if (line.empty())
        return true;
    // The first equals sign splits the line; any later one belongs to the value.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        error = "expected Name = value";
        return false;
    }
    std::string_view name = TrimBlanks(line.substr(0, equals));
    std::string_view value = TrimBlanks(line.substr(equals + 1));
    const SettingName* setting = FindSetting(name);
    if (setting == nullptr) {
        error = "unknown setting " + std::string(name);
        return false;
    }
    // Only a value with nothing written is refused here; an empty text, written as two quotes,
    // goes on to EncodeValue.
    if (value.empty()) {
        error = std::string(name) + " has no value";
        return false;
    }
    std::string bytes;
    if (!EncodeValue(*setting, value, bytes, error))
        return false;
    // Copies the field's full size whatever the value's length, so EncodeValue must deliver that
    // many bytes. Flag, Character and Choice deliver one byte and so need a size of 1 in the
    // table.
    std::memcpy(reinterpret_cast<char*>(&record) + setting->offset, bytes.data(), setting->size);
    return true;
}

bool ApplySettingsFile(const char* path)
{
    std::string text;
    std::string error;
    if (!ReadProgramFile(path, text, error)) {
        std::fprintf(stderr, "tavlo: settings file %s %s\n", path, error.c_str());
        return false;
    }
    // Line by line; a last line without its line end counts as well.
    int number = 1;
    // When the text ends with a line end, start equals the size after the last line and no extra
    // empty line is read.
    for (size_t start = 0; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (!ApplySettingLine(std::string_view(text).substr(start, end - start), Settings, error)) {
            std::fprintf(stderr, "tavlo: %s:%d: %s\n", path, number, error.c_str());
            return false;
        }
        start = end + 1;
    }
    return true;
}
