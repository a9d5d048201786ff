/*
 * Turns script text into keys in one pass from left to right, stopping at the first token it
 * cannot type. Each turn of the loop takes one token (a line end, a bracketed name or a character)
 * and moves the index past it. Keys are appended as they are read, so those ahead of a bad token
 * stay in the caller's list. The KeyCode form runs the TypedKey form with utf8Text off and keeps
 * just the codes.
 */
#include "platform/key_script.h"

#include "base/text_char.h"
#include "platform/cp437.h"

#include <cstdint>

namespace {

// Where a token starts, for messages.
std::string Position(std::string_view script, size_t offset)
{
    // Both numbers count from 1, and columns count bytes, so a two-byte character earlier on the
    // line moves the column by two.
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
    // The lead byte gives the length; 0x80 to 0xC1 give 0, being continuation bytes or leads of
    // overlong two-byte forms.
    size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    length = 0;
    if (lead >= 0xF5 || count == 0 || i + count > script.size())
        return 0;
    // Keeps the lead's payload bits, to which each following byte adds six: E2 82 AC starts as 2,
    // becomes 0x82 and ends as 0x20AC.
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

bool ParseKeyScript(std::string_view script, std::vector<KeyCode>& keys, std::string& error)
{
    std::vector<TypedKey> typed;
    const bool parsed = ParseKeyScript(script, typed, error, false);
    keys.insert(keys.end(), typed.begin(), typed.end());
    return parsed;
}

bool ParseKeyScript(std::string_view script, std::vector<TypedKey>& keys, std::string& error,
                    bool utf8Text)
{
    size_t i = 0;
    while (i < script.size()) {
        uint8_t c = uint8_t(script[i]);
        if (c == '\n' || c == '\r') {
            ++i;
        } else if (c == '<') {
            // Stopping at a line end too keeps an unclosed `<` from swallowing the following lines
            // up to some later `>`.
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
            keys.push_back(KeyCode(KeyCodeOfChar(char(c))));
            ++i;
        } else {
            // A character beyond ASCII is typed as the terminal delivers it:
            // under utf8 as itself, under cp437 as its CP437 code (with Alt
            // and the keypad, scan code 0).
            size_t length = 0;
            char32_t ch = c >= 0x80 ? DecodeUtf8(script, i, length) : 0;
            int byte = length > 0 ? UnicodeToCp437(ch) : -1;
            if (utf8Text && length > 0 && !IsControlCode(ch)) {
                // A character without a CP437 code goes out under `?`, with its real value passed
                // along as the key's text.
                keys.push_back(TypedKey(MakeKeyCode(byte < 0 ? '?' : uint8_t(byte), 0), ch));
                i += length;
                continue;
            }
            // Control bytes, 0x7F and malformed UTF-8 end here too, since their length stayed 0.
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
