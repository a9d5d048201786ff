#include "platform/key_script.h"

#include "platform/cp437.h"
#include "platform/pc_keyboard.h"

#include <cctype>
#include <cstdint>

namespace {

// ---- Keys by name and by character ----------------------------------------

// A script types the grey cursor keys as the standard keyboard service
// reports them, with character 00h where the enhanced one gives E0h: the key
// reader reads both the same way.
int ScriptCode(KeyCode code)
{
    if (code == NoPair)
        return -1;
    return KeyChar(code) == 0xE0 ? MakeKeyCode(0, KeyScan(code)) : code;
}

// The key that types character c (printable ASCII), with the modifiers; a
// capital alone is typed with Shift, after a prefix the letter only names
// the key (<Ctrl-K> is Ctrl and K). -1 when no key.
int SymbolCode(char c, uint8_t mods)
{
    return ScriptCode(CharKeyPair(uint8_t(c), mods));
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i])))
            return false;
    return true;
}

bool StripPrefix(std::string_view& name, std::string_view prefix)
{
    if (name.size() <= prefix.size() || !SameName(name.substr(0, prefix.size()), prefix))
        return false;
    name.remove_prefix(prefix.size());
    return true;
}

// Reads digits of the given base making up all of `text`; -1 when it is not
// a number or exceeds `limit`.
long ReadNumber(std::string_view text, int base, long limit)
{
    if (text.empty())
        return -1;
    long value = 0;
    for (char c : text) {
        int digit = std::isdigit(uint8_t(c))    ? c - '0'
                    : std::isxdigit(uint8_t(c)) ? std::tolower(uint8_t(c)) - 'a' + 10
                                                : 99;
        if (digit >= base)
            return -1;
        value = value * base + digit;
        if (value > limit)
            return -1;
    }
    return value;
}

// ---- Reading a script -----------------------------------------------------

// Where a token starts, for messages.
std::string Position(std::string_view script, size_t offset)
{
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (script[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Decodes one UTF-8 character at script[i]; its length in `length`, or 0
// when the bytes are not well-formed UTF-8.
char32_t DecodeUtf8(std::string_view script, size_t i, size_t& length)
{
    uint8_t lead = uint8_t(script[i]);
    size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    length = 0;
    if (lead >= 0xF5 || count == 0 || i + count > script.size())
        return 0;
    char32_t ch = lead & (0x7F >> count);
    for (size_t k = 1; k < count; ++k) {
        uint8_t next = uint8_t(script[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        ch = (ch << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((count == 3 && ch < 0x800) || (count == 4 && ch < 0x10000) ||
        (ch >= 0xD800 && ch <= 0xDFFF))
        return 0;
    length = count;
    return ch;
}

} // namespace

int KeyCodeOfName(std::string_view name)
{
    if (SameName(name, "lt"))
        return SymbolCode('<', 0);
    if (name.size() > 2 && SameName(name.substr(0, 2), "0x")) {
        long code = ReadNumber(name.substr(2), 16, 0xFFFF);
        return name.size() <= 6 ? int(code) : -1;
    }
    if (name.size() > 5 && SameName(name.substr(0, 5), "Char-"))
        return int(ReadNumber(name.substr(5), 10, 255));

    uint8_t mods = 0;
    for (;;) {
        uint8_t mod = StripPrefix(name, "Ctrl-")    ? ModCtrl
                      : StripPrefix(name, "Alt-")   ? ModAlt
                      : StripPrefix(name, "Shift-") ? ModShift
                                                    : 0;
        if (mod == 0)
            break;
        if (mods & mod)
            return -1;
        mods |= mod;
    }
    for (size_t key = 0; key < NamedKeyCount; ++key)
        if (SameName(name, NamedKeyRows[key].name))
            return ScriptCode(NamedKeyPair(NamedKey(key), mods));
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F)
        return SymbolCode(name[0], mods);
    return -1;
}

bool ParseKeyScript(std::string_view script, std::vector<KeyCode>& keys, std::string& error)
{
    size_t i = 0;
    while (i < script.size()) {
        uint8_t c = uint8_t(script[i]);
        if (c == '\n' || c == '\r') {
            ++i;
        } else if (c == '<') {
            size_t end = script.find_first_of(">\n", i + 1);
            if (end == std::string_view::npos || script[end] != '>') {
                size_t stop = end == std::string_view::npos ? script.size() : end;
                error = Position(script, i) + ": unclosed key name " +
                        std::string(script.substr(i, stop - i));
                return false;
            }
            int code = KeyCodeOfName(script.substr(i + 1, end - i - 1));
            if (code < 0) {
                error = Position(script, i) + ": unknown key name " +
                        std::string(script.substr(i, end - i + 1));
                return false;
            }
            keys.push_back(KeyCode(code));
            i = end + 1;
        } else if (c == '\t') {
            keys.push_back(NamedKeyPair(NamedKey::Tab, 0));
            ++i;
        } else if (c >= ' ' && c < 0x7F) {
            keys.push_back(KeyCode(SymbolCode(char(c), 0)));
            ++i;
        } else {
            // A character beyond ASCII is typed as its CP437 code, the way the
            // terminal delivers it (with Alt and the keypad, scan code 0).
            size_t length = 0;
            char32_t ch = c >= 0x80 ? DecodeUtf8(script, i, length) : 0;
            int byte = length > 0 ? UnicodeToCp437(ch) : -1;
            if (byte < 0) {
                error = Position(script, i) + ": no key types the byte " +
                        std::to_string(unsigned(c)) + (length > 0 ? " (not in code page 437)" : "");
                return false;
            }
            keys.push_back(MakeKeyCode(uint8_t(byte), 0));
            i += length;
        }
    }
    return true;
}
