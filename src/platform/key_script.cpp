#include "platform/key_script.h"

#include "platform/cp437.h"

#include <cctype>
#include <cstdint>

namespace {

// ---- The keyboard, as the enhanced BIOS service reports it --------------

// A key's pair unmodified and with each modifier; 0 where the BIOS stores
// nothing for that combination.
struct NamedKey {
    const char* name;
    KeyCode plain, shift, ctrl, alt;
};

// The cursor-block keys give the keypad pair (character 00h): the key reader
// reads the grey twins the same way.
constexpr NamedKey NamedKeys[] = {
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"BkSp", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300},
    {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"GreyPlus", 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {"GreyMinus", 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {"GreyStar", 0x372A, 0x372A, 0x9600, 0x3700},
    {"GreySlash", 0xE02F, 0xE02F, 0x9500, 0xA400},
    {"GreyEnter", 0xE00D, 0xE00D, 0xE00A, 0xA600},
    {"Pad0", 0x5230, 0x5200, 0x9200, 0},
    {"PadDot", 0x532E, 0x5300, 0x9300, 0},
    {"PrtSc", 0, 0, 0x7200, 0},
};

// One key of the digit row or the punctuation keys: the two characters on
// its cap, its scan code, and its Ctrl and Alt pairs.
struct SymbolKey {
    char base, shifted;
    uint8_t scan;
    KeyCode ctrl, alt;
};

constexpr SymbolKey SymbolKeys[] = {
    {'1', '!', 0x02, 0, 0x7800},      {'2', '@', 0x03, 0x0300, 0x7900},
    {'3', '#', 0x04, 0, 0x7A00},      {'4', '$', 0x05, 0, 0x7B00},
    {'5', '%', 0x06, 0, 0x7C00},      {'6', '^', 0x07, 0x071E, 0x7D00},
    {'7', '&', 0x08, 0, 0x7E00},      {'8', '*', 0x09, 0, 0x7F00},
    {'9', '(', 0x0A, 0, 0x8000},      {'0', ')', 0x0B, 0, 0x8100},
    {'-', '_', 0x0C, 0x0C1F, 0x8200}, {'=', '+', 0x0D, 0, 0x8300},
    {'[', '{', 0x1A, 0x1A1B, 0x1A00}, {']', '}', 0x1B, 0x1B1D, 0x1B00},
    {';', ':', 0x27, 0, 0x2700},      {'\'', '"', 0x28, 0, 0x2800},
    {'`', '~', 0x29, 0, 0x2900},      {'\\', '|', 0x2B, 0x2B1C, 0x2B00},
    {',', '<', 0x33, 0, 0x3300},      {'.', '>', 0x34, 0, 0x3400},
    {'/', '?', 0x35, 0, 0x3500},
};

// Scan codes of the letter keys A to Z.
constexpr uint8_t LetterScans[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr unsigned ShiftMod = 1;
constexpr unsigned CtrlMod = 2;
constexpr unsigned AltMod = 4;

// With several modifiers the BIOS takes one: Alt before Ctrl before Shift.
KeyCode Pick(unsigned mods, KeyCode plain, KeyCode shift, KeyCode ctrl, KeyCode alt)
{
    if (mods & AltMod)
        return alt;
    if (mods & CtrlMod)
        return ctrl;
    if (mods & ShiftMod)
        return shift;
    return plain;
}

// The key that types character c (printable ASCII), with the modifiers; a
// shifted character on a cap counts as Shift held. -1 when no key.
int SymbolCode(char c, unsigned mods)
{
    if (c == ' ')
        return Pick(mods, 0x3920, 0x3920, 0x3920, 0x3920);
    if (std::isalpha(uint8_t(c))) {
        int upper = std::toupper(uint8_t(c));
        uint8_t scan = LetterScans[upper - 'A'];
        // A capital written alone is typed with Shift; after a prefix the
        // letter only names the key (<Ctrl-K> is Ctrl and K).
        if (mods == 0 && c == upper)
            mods = ShiftMod;
        return Pick(mods, MakeKeyCode(uint8_t(std::tolower(upper)), scan),
                    MakeKeyCode(uint8_t(upper), scan), MakeKeyCode(uint8_t(upper - 64), scan),
                    MakeKeyCode(0, scan));
    }
    for (const SymbolKey& key : SymbolKeys) {
        if (c != key.base && c != key.shifted)
            continue;
        if (c == key.shifted)
            mods |= ShiftMod;
        KeyCode code = Pick(mods, MakeKeyCode(uint8_t(key.base), key.scan),
                            MakeKeyCode(uint8_t(key.shifted), key.scan), key.ctrl, key.alt);
        return code == 0 ? -1 : code;
    }
    return -1;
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

    unsigned mods = 0;
    for (;;) {
        unsigned mod = StripPrefix(name, "Ctrl-")    ? CtrlMod
                       : StripPrefix(name, "Alt-")   ? AltMod
                       : StripPrefix(name, "Shift-") ? ShiftMod
                                                     : 0;
        if (mod == 0)
            break;
        if (mods & mod)
            return -1;
        mods |= mod;
    }
    for (const NamedKey& key : NamedKeys) {
        if (SameName(name, key.name)) {
            KeyCode code = Pick(mods, key.plain, key.shift, key.ctrl, key.alt);
            return code == 0 ? -1 : code;
        }
    }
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
            keys.push_back(0x0F09);
            ++i;
        } else if (c > ' ' && c < 0x7F) {
            keys.push_back(KeyCode(SymbolCode(char(c), 0)));
            ++i;
        } else if (c == ' ') {
            keys.push_back(0x3920);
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
