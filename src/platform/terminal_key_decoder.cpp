#include "platform/terminal_key_decoder.h"

#include "base/text_char.h"
#include "platform/cp437.h"
#include "platform/terminal_key_pairs.h"

#include <string_view>

namespace {

// Longer than any key sequence a terminal sends; a "sequence" that grows
// past this is noise and is dropped.
constexpr size_t MaxSequence = 64;

constexpr std::string_view PasteEndMarker = "\x1b[201~";

// Runaway: a sequence grew past MaxSequence; the rest of it is skipped too.
enum class Status : uint8_t { Incomplete, Drop, Runaway, Key, Beep, PasteStart, PasteEnd };

// One decoding step: what the bytes at the front mean and how many they are.
struct Step {
    Status status = Status::Drop;
    size_t length = 0;
    bool hasPress = false; // the key is `press`; otherwise it is `key`
    KeyPress press;
    KeyCode key = 0;
    uint8_t lineEnd = 0; // inside a paste: 1 for CR, 2 for LF
    char32_t text = 0;   // a character beyond ASCII; `key` its CP437 pair, 0 for none
};

Step Marker(Status status, size_t n)
{
    Step s;
    s.status = status;
    s.length = n;
    return s;
}

Step Incomplete()
{
    return Marker(Status::Incomplete, 0);
}
Step Dropped(size_t n)
{
    return Marker(Status::Drop, n);
}

Step Pressed(size_t n, KeyPress press)
{
    Step s = Marker(Status::Key, n);
    s.hasPress = true;
    s.press = press;
    return s;
}

Step Direct(size_t n, KeyCode key)
{
    Step s = Marker(Status::Key, n);
    s.key = key;
    return s;
}

// ---------------------------------------------------------------------
// Parameters

// Up to six ;-separated fields of up to three :-separated numbers; -1 for
// an empty or missing one.
struct Params {
    int value[6][3];
    int count = 0;
};

Params ParseParams(std::string_view s)
{
    Params p;
    for (auto& field : p.value)
        for (int& v : field)
            v = -1;
    int field = 0;
    int sub = 0;
    p.count = s.empty() ? 0 : 1;
    for (char c : s) {
        if (c == ';') {
            field += field < 5;
            sub = 0;
            p.count = field + 1;
        } else if (c == ':') {
            sub += sub < 2;
        } else if (c >= '0' && c <= '9') {
            int& v = p.value[field][sub];
            v = v < 0 ? 0 : v;
            if (v < 10000000)
                v = v * 10 + (c - '0');
        }
    }
    return p;
}

int Value(const Params& p, int field, int sub = 0)
{
    return p.value[field][sub];
}

// The modifier bits of an xterm or kitty modifier parameter. kitty adds
// CapsLock (64) and NumLock (128) even to keys they do not change, and
// Super, Hyper and Meta have no PC meaning: all are dropped.
uint8_t ModsOf(int parameter)
{
    if (parameter <= 1)
        return 0;
    return uint8_t((parameter - 1) & (ModShift | ModAlt | ModCtrl));
}

// ---------------------------------------------------------------------
// Keys by number

struct NumberedKey {
    uint16_t number;
    NamedKey key;
    uint8_t mods = 0; // modifiers the number itself stands for
};

// CSI n ~: VT220-style editing keys and function keys. rxvt and the Linux
// console send Shift-F3 to Shift-F10 as F13 to F20 (25 to 34); their
// Shift-F1 and Shift-F2 are the same bytes as F11 and F12.
constexpr NumberedKey TildeKeys[] = {
    {1, NamedKey::Home},          {2, NamedKey::Ins},
    {3, NamedKey::Del},           {4, NamedKey::End},
    {5, NamedKey::PgUp},          {6, NamedKey::PgDn},
    {7, NamedKey::Home},          {8, NamedKey::End},
    {11, NamedKey::F1},           {12, NamedKey::F2},
    {13, NamedKey::F3},           {14, NamedKey::F4},
    {15, NamedKey::F5},           {17, NamedKey::F6},
    {18, NamedKey::F7},           {19, NamedKey::F8},
    {20, NamedKey::F9},           {21, NamedKey::F10},
    {23, NamedKey::F11},          {24, NamedKey::F12},
    {25, NamedKey::F3, ModShift}, {26, NamedKey::F4, ModShift},
    {28, NamedKey::F5, ModShift}, {29, NamedKey::F6, ModShift},
    {31, NamedKey::F7, ModShift}, {32, NamedKey::F8, ModShift},
    {33, NamedKey::F9, ModShift}, {34, NamedKey::F10, ModShift},
    {57427, NamedKey::PadBegin},
};

// kitty's numbers for keys that type no text.
constexpr NumberedKey KittyKeys[] = {
    {57361, NamedKey::PrtSc},     {57410, NamedKey::GreySlash}, {57411, NamedKey::GreyStar},
    {57412, NamedKey::GreyMinus}, {57413, NamedKey::GreyPlus},  {57414, NamedKey::GreyEnter},
    {57417, NamedKey::PadLeft},   {57418, NamedKey::PadRight},  {57419, NamedKey::PadUp},
    {57420, NamedKey::PadDown},   {57421, NamedKey::PadPgUp},   {57422, NamedKey::PadPgDn},
    {57423, NamedKey::PadHome},   {57424, NamedKey::PadEnd},    {57425, NamedKey::PadIns},
    {57426, NamedKey::PadDel},    {57427, NamedKey::PadBegin},
};

template <size_t N> const NumberedKey* Find(const NumberedKey (&table)[N], int number)
{
    for (const NumberedKey& k : table)
        if (k.number == number)
            return &k;
    return nullptr;
}

// Look-alikes that other tables give for a CP437 glyph; typed or pasted,
// they become that byte.
struct LookAlike {
    char32_t cp;
    uint8_t byte;
};
constexpr LookAlike LookAlikes[] = {
    {0x25C6, 0x04}, {0x00A4, 0x0F}, {0x25B6, 0x10}, {0x25C0, 0x11}, {0x212B, 0x8F},
    {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x00D8, 0xE8}, {0x2126, 0xEA}, {0x00F0, 0xEB},
    {0x00F8, 0xED}, {0x2208, 0xEE}, {0xFFFD, 0xFE},
};

// A typed character beyond ASCII, with its CP437 byte and scan code 0 (the
// pair Alt-numeric entry gives) when CP437 has such a glyph. Which of the
// two the editor takes is the profile's to say.
Step TypedCharacter(size_t n, char32_t cp)
{
    int byte = UnicodeToCp437(cp);
    for (const LookAlike& a : LookAlikes)
        if (byte < 0 && a.cp == cp)
            byte = a.byte;
    Step s = Direct(n, byte < 0 ? KeyCode(0) : MakeKeyCode(uint8_t(byte), 0));
    s.text = cp;
    return s;
}

// A key given by its Unicode code (kitty's CSI u, tmux's extended keys,
// xterm's modifyOtherKeys).
Step CodedKey(size_t n, int code, uint8_t mods)
{
    switch (code) {
    case 8:
    case 127:
        return Pressed(n, Named(NamedKey::Backspace, mods));
    case 9:
        return Pressed(n, Named(NamedKey::Tab, mods));
    case 13:
        return Pressed(n, Named(NamedKey::Enter, mods));
    case 27:
        return Pressed(n, Named(NamedKey::Esc, mods));
    case 57409: // keypad decimal point, NumLock on
        return Pressed(n, Named(NamedKey::PadDot, mods));
    case 57415:
        return Pressed(n, CharKey('=', mods));
    case 57416:
        return Pressed(n, CharKey(',', mods));
    default:
        break;
    }
    if (code >= 57399 && code <= 57408) { // keypad digits, NumLock on
        int d = code - 57399;
        if (mods == 0)
            return Direct(n, KeypadDigitPair(d));
        return Pressed(n, Named(KeypadDigitKeys[d], mods & ~ModShift));
    }
    if (const NumberedKey* k = Find(KittyKeys, code))
        return Pressed(n, Named(k->key, mods));
    if (code >= 0x20 && code < 0x7F)
        return Pressed(n, CharKey(uint8_t(code), mods));
    bool privateUse = code >= 0xE000 && code <= 0xF8FF;
    if (code >= 0xA0 && !privateUse && code <= 0x10FFFF && (mods & (ModAlt | ModCtrl)) == 0)
        return TypedCharacter(n, char32_t(code));
    return Dropped(n);
}

// ---------------------------------------------------------------------
// Sequences

bool IsFinalByte(char c)
{
    return c >= 0x40 && c <= 0x7E;
}

Step CsiKey(size_t n, char final, const Params& p, const KeyDecoderProfile& profile)
{
    uint8_t mods = ModsOf(Value(p, 1));
    int first = Value(p, 0);
    switch (final) {
    case 'A':
        return Pressed(n, Named(NamedKey::Up, mods));
    case 'B':
        return Pressed(n, Named(NamedKey::Down, mods));
    case 'C':
        return Pressed(n, Named(NamedKey::Right, mods));
    case 'D':
        return Pressed(n, Named(NamedKey::Left, mods));
    case 'H':
        return Pressed(n, Named(NamedKey::Home, mods));
    case 'F':
        return Pressed(n, Named(NamedKey::End, mods));
    case 'E':
    case 'G': // the Linux console's keypad 5
        return Pressed(n, Named(NamedKey::PadBegin, mods));
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        // The console's CSI P is Pause. CSI row;col R is a cursor report;
        // a modified F3 always has 1 as its first number.
        if ((profile.linuxConsole && final == 'P') || (p.count > 1 && first != 1))
            return Dropped(n);
        return Pressed(n, Named(NamedKey(int(NamedKey::F1) + (final - 'P')), mods));
    case 'Z':
        return Pressed(n, Named(NamedKey::Tab, uint8_t(mods | ModShift)));
    case 'a':
    case 'b':
    case 'c':
    case 'd': { // rxvt's Shift-arrows
        constexpr NamedKey arrows[] = {NamedKey::Up, NamedKey::Down, NamedKey::Right,
                                       NamedKey::Left};
        return Pressed(n, Named(arrows[final - 'a'], ModShift));
    }
    case 'u': {
        if (Value(p, 1, 1) == 3) // a key release
            return Dropped(n);
        // With every key reported as a code (kitty's flags 8 and 16), a key
        // that types text, Shift or not, types what the layout gives it;
        // the keypad keeps its own pairs.
        const int text = Value(p, 2);
        const bool keypad = first >= 57399 && first <= 57427;
        if (text > 0 && !keypad && (mods & (ModCtrl | ModAlt)) == 0)
            return CodedKey(n, text, 0);
        return CodedKey(n, first, mods);
    }
    case '~':
    case '$':
    case '^':
    case '@': {
        if (final == '~' && first == 27) // modifyOtherKeys: CSI 27;m;code~
            return CodedKey(n, Value(p, 2), mods);
        if (final == '~' && first == 200)
            return Marker(Status::PasteStart, n);
        if (final == '~' && first == 201)
            return Dropped(n);
        const NumberedKey* k = Find(TildeKeys, first);
        if (k == nullptr)
            return Dropped(n);
        if (profile.shiftedF1F2AsF11F12 && final == '~' && (first == 23 || first == 24))
            return Pressed(
                n, Named(first == 23 ? NamedKey::F1 : NamedKey::F2, uint8_t(mods | ModShift)));
        // rxvt marks Shift, Ctrl and both with the final byte.
        uint8_t extra = final == '$'   ? ModShift
                        : final == '^' ? ModCtrl
                        : final == '@' ? uint8_t(ModCtrl | ModShift)
                                       : 0;
        return Pressed(n, Named(k->key, uint8_t(k->mods | mods | extra)));
    }
    default:
        return Dropped(n);
    }
}

// s begins with ESC [.
Step ParseCsi(std::string_view s, const KeyDecoderProfile& profile)
{
    size_t n = s.size();
    if (n < 3)
        return Incomplete();
    if (s[2] == '[') { // the Linux console's F1 to F5: ESC [ [ A to E
        if (n < 4)
            return Incomplete();
        if (s[3] >= 'A' && s[3] <= 'E')
            return Pressed(4, Named(NamedKey(int(NamedKey::F1) + (s[3] - 'A'))));
        return Dropped(IsFinalByte(s[3]) ? 4 : 3);
    }
    size_t j = 2;
    bool reply = s[j] == '?' || s[j] == '>' || s[j] == '<' || s[j] == '=';
    j += reply;
    size_t paramStart = j;
    while (j < n && s[j] >= 0x30 && s[j] <= 0x3F)
        ++j;
    size_t paramEnd = j;
    bool intermediate = false;
    // rxvt ends its Shift forms with $, which ECMA-48 counts as an
    // intermediate byte: taken as final unless a reply is being read.
    while (j < n && s[j] >= 0x20 && s[j] <= 0x2F && !(s[j] == '$' && !reply)) {
        intermediate = true;
        ++j;
    }
    // Too long, whether its end has come yet or not: the rest is skipped as a
    // runaway's, so where the reads split the bytes never matters.
    if (j > MaxSequence)
        return Marker(Status::Runaway, j);
    if (j >= n)
        return Incomplete();
    char final = s[j];
    if (!IsFinalByte(final) && final != '$')
        return Dropped(j); // broken off: the odd byte starts the next key
    // Terminal replies (CSI ? ... c and the like) are not keys.
    if (reply || intermediate || j >= MaxSequence)
        return Dropped(j + 1);
    return CsiKey(j + 1, final, ParseParams(s.substr(paramStart, paramEnd - paramStart)), profile);
}

// The keys of SS3 x: cursor keys in application mode, F1-F4, the keypad in
// application mode (the Linux console's grey + is SS3 l), rxvt's Ctrl-arrows.
struct Ss3Key {
    char final;
    NamedKey key;
    uint8_t mods = 0;
};
constexpr Ss3Key Ss3Keys[] = {
    {'A', NamedKey::Up},
    {'B', NamedKey::Down},
    {'C', NamedKey::Right},
    {'D', NamedKey::Left},
    {'H', NamedKey::Home},
    {'F', NamedKey::End},
    {'E', NamedKey::PadBegin},
    {'P', NamedKey::F1},
    {'Q', NamedKey::F2},
    {'R', NamedKey::F3},
    {'S', NamedKey::F4},
    {'j', NamedKey::GreyStar},
    {'k', NamedKey::GreyPlus},
    {'l', NamedKey::GreyPlus},
    {'m', NamedKey::GreyMinus},
    {'o', NamedKey::GreySlash},
    {'M', NamedKey::GreyEnter},
    {'n', NamedKey::PadDel},
    {'p', NamedKey::PadIns},
    {'q', NamedKey::PadEnd},
    {'r', NamedKey::PadDown},
    {'s', NamedKey::PadPgDn},
    {'t', NamedKey::PadLeft},
    {'u', NamedKey::PadBegin},
    {'v', NamedKey::PadRight},
    {'w', NamedKey::PadHome},
    {'x', NamedKey::PadUp},
    {'y', NamedKey::PadPgUp},
    {'a', NamedKey::Up, ModCtrl},
    {'b', NamedKey::Down, ModCtrl},
    {'c', NamedKey::Right, ModCtrl},
    {'d', NamedKey::Left, ModCtrl},
};

// s begins with ESC O. xterm puts a modifier between: ESC O 5 k is Ctrl-grey +.
Step ParseSs3(std::string_view s, const KeyDecoderProfile& profile)
{
    size_t n = s.size();
    size_t j = 2;
    while (j < n && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';'))
        ++j;
    if (j > MaxSequence)
        return Marker(Status::Runaway, j);
    if (j >= n)
        return Incomplete();
    char final = s[j];
    if (!IsFinalByte(final))
        return Dropped(j);
    if (j >= MaxSequence)
        return Dropped(j + 1);
    Params p = ParseParams(s.substr(2, j - 2));
    uint8_t mods = p.count > 0 ? ModsOf(Value(p, p.count - 1)) : 0;
    if (final == 'X') // keypad =
        return Pressed(j + 1, CharKey('=', mods));
    if (profile.keypadAsNumLockOn && mods == 0) {
        if (final >= 'p' && final <= 'y')
            return Direct(j + 1, KeypadDigitPair(final - 'p'));
        if (final == 'n')
            return Pressed(j + 1, Named(NamedKey::PadDot));
    }
    for (const Ss3Key& k : Ss3Keys)
        if (k.final == final)
            return Pressed(j + 1, Named(k.key, uint8_t(k.mods | mods)));
    return Dropped(j + 1);
}

Step ParseUtf8(std::string_view s)
{
    uint8_t lead = uint8_t(s[0]);
    size_t length;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return Dropped(1);
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= s.size())
            return Incomplete();
        uint8_t c = uint8_t(s[i]);
        if ((c & 0xC0) != 0x80)
            return Dropped(i);
        cp = (cp << 6) | (c & 0x3F);
    }
    bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return Dropped(length);
    return TypedCharacter(length, cp);
}

Step WithLength(Step s, size_t extra)
{
    if (s.status != Status::Incomplete)
        s.length += extra;
    return s;
}

// s begins with ESC.
Step ParseEscape(std::string_view s, bool timedOut, const KeyDecoderProfile& profile)
{
    size_t n = s.size();
    if (n == 1)
        return timedOut ? Pressed(1, Named(NamedKey::Esc)) : Incomplete();
    char c = s[1];
    if (c == '[' || c == 'O') {
        Step st = c == '[' ? ParseCsi(s, profile) : ParseSs3(s, profile);
        if (st.status != Status::Incomplete || !timedOut)
            return st;
        // Nothing followed in time: ESC [ alone was Alt-[, ESC O Alt-O.
        return n == 2 ? Pressed(2, CharKey(uint8_t(c), ModAlt)) : Dropped(n);
    }
    if (c == 0x1B) {
        // ESC ESC is Alt-Esc; rxvt sends Alt with a sequence as ESC + it.
        if (n == 2)
            return timedOut ? Pressed(2, Named(NamedKey::Esc, ModAlt)) : Incomplete();
        if (s[2] != '[' && s[2] != 'O')
            return Pressed(2, Named(NamedKey::Esc, ModAlt));
        Step inner = ParseEscape(s.substr(1), false, profile);
        if (inner.status == Status::Incomplete)
            return timedOut ? Pressed(2, Named(NamedKey::Esc, ModAlt)) : inner;
        if (inner.hasPress)
            inner.press.mods |= ModAlt;
        return WithLength(inner, 1);
    }
    if (uint8_t(c) >= 0x80) {
        // No PC key is Alt with a character beyond ASCII: the character alone.
        Step st = ParseUtf8(s.substr(1));
        if (st.status == Status::Incomplete && timedOut)
            return Dropped(n);
        return WithLength(st, 1);
    }
    KeyPress press = LegacyByteKey(uint8_t(c), profile.eraseByte, profile.ctrlLettersApart);
    press.mods |= ModAlt;
    return Pressed(2, press);
}

Step ParseKey(std::string_view s, bool timedOut, const KeyDecoderProfile& profile)
{
    uint8_t b = uint8_t(s[0]);
    if (b == 0x1B)
        return ParseEscape(s, timedOut, profile);
    if (b >= 0x80) {
        Step st = ParseUtf8(s);
        return st.status == Status::Incomplete && timedOut ? Dropped(s.size()) : st;
    }
    return Pressed(1, LegacyByteKey(b, profile.eraseByte, profile.ctrlLettersApart));
}

// Inside a bracketed paste: text, byte by byte, until the end marker.
Step ParsePasted(std::string_view s, bool timedOut)
{
    uint8_t b = uint8_t(s[0]);
    if (b == 0x1B) {
        size_t k = s.size() < PasteEndMarker.size() ? s.size() : PasteEndMarker.size();
        if (s.substr(0, k) == PasteEndMarker.substr(0, k)) {
            if (k == PasteEndMarker.size())
                return Marker(Status::PasteEnd, k);
            if (!timedOut)
                return Incomplete();
        }
        return Direct(1, MakeKeyCode(0x1B, 0));
    }
    if (b == '\r' || b == '\n') {
        Step st = Direct(1, MakeKeyCode(0x0D, 0x1C));
        st.lineEnd = b == '\r' ? 1 : 2;
        return st;
    }
    if (b >= 0x80) {
        Step st = ParseUtf8(s);
        return st.status == Status::Incomplete && timedOut ? Dropped(s.size()) : st;
    }
    if (b == 0)
        return Dropped(1);
    return Direct(1, MakeKeyCode(b, 0));
}

// What a typed character beyond ASCII becomes: a key, or a beep. Under
// UTF-8 every character is text but a control character, which no key
// types; otherwise only a character CP437 has can be stored.
DecodedInput TypedText(const Step& st, const KeyDecoderProfile& profile, bool pasting)
{
    using Kind = DecodedInput::Kind;
    if (profile.utf8Text && !IsControlCode(st.text))
        return DecodedInput{Kind::Key, st.key != 0 ? st.key : MakeKeyCode('?', 0), pasting,
                            st.text};
    if (profile.utf8Text || st.key == 0)
        return DecodedInput{Kind::Beep, 0, pasting};
    return DecodedInput{Kind::Key, st.key, pasting};
}

} // namespace

void KeyDecoder::Feed(const char* bytes, size_t count)
{
    if (pos == buffer.size()) {
        buffer.clear();
        pos = 0;
    } else if (pos > 4096 && pos * 2 > buffer.size()) {
        buffer.erase(0, pos);
        pos = 0;
    }
    buffer.append(bytes, count);
}

namespace {

// Whether a key's bytes are a form only a terminal that tells Ctrl-letter
// keys apart sends: xterm's modifyOtherKeys (CSI 27;m;code~) or the kitty
// keyboard protocol (CSI code;m u).
bool ReportsCtrlLetters(std::string_view bytes)
{
    if (bytes.size() < 4 || bytes[0] != '\x1b' || bytes[1] != '[')
        return false;
    return bytes.back() == 'u' || (bytes.back() == '~' && bytes.substr(2, 3) == "27;");
}

} // namespace

DecodedInput KeyDecoder::Next(bool timedOut)
{
    using Kind = DecodedInput::Kind;
    for (;;) {
        SkipRunaway();
        if (pos >= buffer.size())
            return DecodedInput{Kind::Nothing, 0, pasting};
        std::string_view rest(buffer.data() + pos, buffer.size() - pos);
        Step st = pasting ? ParsePasted(rest, timedOut) : ParseKey(rest, timedOut, profile);
        if (st.status == Status::Incomplete)
            return DecodedInput{Kind::NeedMore, 0, pasting};
        pos += st.length;
        bool afterCr = pasteAfterCr;
        pasteAfterCr = st.lineEnd == 1;
        switch (st.status) {
        case Status::Runaway:
            skipping = true;
            continue;
        case Status::PasteStart:
            pasting = true;
            continue;
        case Status::PasteEnd:
            pasting = false;
            continue;
        case Status::Key: {
            if (st.lineEnd == 2 && afterCr)
                continue; // CR LF is one line end
            if (!pasting && ReportsCtrlLetters(rest.substr(0, st.length)))
                profile.ctrlLettersApart = true;
            if (st.text != 0)
                return TypedText(st, profile, pasting);
            KeyCode key = st.hasPress ? PcPair(st.press) : st.key;
            if (key == NoPair)
                continue;
            return DecodedInput{Kind::Key, key, pasting};
        }
        default:
            continue;
        }
    }
}

void KeyDecoder::SkipRunaway()
{
    while (skipping && pos < buffer.size()) {
        char c = buffer[pos];
        if (c < 0x20 || c > 0x7E) {
            skipping = false;
        } else {
            ++pos;
            skipping = !IsFinalByte(c);
        }
    }
}

void KeyDecoder::Clear()
{
    buffer.clear();
    pos = 0;
    skipping = false;
    pasting = false;
    pasteAfterCr = false;
}
