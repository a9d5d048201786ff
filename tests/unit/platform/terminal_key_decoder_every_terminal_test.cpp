// Every key of the default key map, every prefix key and every prompt key,
// as each kind of terminal sends it, decodes to its PC pair; and every key
// the default tables bind can be sent by some terminal.
#include "base/settings.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "platform/pc_keyboard.h"
#include "platform/terminal_key_decoder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

enum Terminal : uint8_t {
    Legacy, // xterm (Alt as ESC, as the editor asks), VTE, kitty legacy, tmux without extended keys
    Kitty,  // kitty keyboard protocol, flag 1
    Mok2,   // xterm modifyOtherKeys level 2
    TmuxExt, // tmux 3.3a with extended-keys on
    Rxvt,
    Console, // the Linux console
};
const char* const TerminalNames[] = {"legacy", "kitty", "MOK2", "tmux ext", "rxvt", "console"};

KeyDecoderProfile ProfileOf(Terminal t)
{
    KeyDecoderProfile p;
    p.linuxConsole = t == Console;
    p.shiftedF1F2AsF11F12 = t == Console || t == Rxvt;
    // As the decoder learns it from the first key such a terminal reports.
    p.ctrlLettersApart = t == Kitty || t == Mok2;
    return p;
}

struct Form {
    Terminal terminal;
    std::string bytes;
};

struct BoundKey {
    std::string name;
    KeyCode pair; // as the enhanced service gives it
    std::vector<Form> forms;
};

const std::string E = "\x1b";
const std::string Csi = "\x1b[";
const std::string Ss3 = "\x1bO";

std::vector<BoundKey> KeysAsTerminalsSendThem()
{
    // clang-format off
    std::vector<BoundKey> keys = {
        {"Alt-Esc", 0x0100, {{Legacy, E + E}, {Kitty, Csi + "27;3u"}, {Mok2, Csi + "27;3;27~"},
                             {Rxvt, E + E}, {Console, E + E}}},
        {"Alt-Backspace", 0x0E00, {{Legacy, E + "\x7f"}, {Kitty, Csi + "127;3u"},
                                   {Mok2, Csi + "27;3;127~"}, {Rxvt, E + "\x7f"},
                                   {Console, E + "\x7f"}}},
        {"Shift-Tab", 0x0F00, {{Legacy, Csi + "Z"}, {Kitty, Csi + "9;2u"}, {Rxvt, Csi + "Z"}}},
        {"F1", 0x3B00, {{Legacy, Ss3 + "P"}, {Kitty, Csi + "P"}, {Rxvt, Csi + "11~"},
                        {Console, Csi + "[A"}}},
        {"F2", 0x3C00, {{Legacy, Ss3 + "Q"}, {Kitty, Csi + "Q"}, {Rxvt, Csi + "12~"},
                        {Console, Csi + "[B"}}},
        {"F3", 0x3D00, {{Legacy, Ss3 + "R"}, {Kitty, Csi + "R"}, {Kitty, Csi + "13~"},
                        {Rxvt, Csi + "13~"}, {Console, Csi + "[C"}}},
        {"F4", 0x3E00, {{Legacy, Ss3 + "S"}, {Kitty, Csi + "S"}, {Rxvt, Csi + "14~"},
                        {Console, Csi + "[D"}}},
        {"F5", 0x3F00, {{Legacy, Csi + "15~"}, {Rxvt, Csi + "15~"}, {Console, Csi + "[E"}}},
        {"F6", 0x4000, {{Legacy, Csi + "17~"}, {Console, Csi + "17~"}}},
        {"F7", 0x4100, {{Legacy, Csi + "18~"}, {Console, Csi + "18~"}}},
        {"F8", 0x4200, {{Legacy, Csi + "19~"}, {Console, Csi + "19~"}}},
        {"F9", 0x4300, {{Legacy, Csi + "20~"}, {Console, Csi + "20~"}}},
        {"Shift-F1", 0x5400, {{Legacy, Csi + "1;2P"}, {Rxvt, Csi + "23~"}, {Console, Csi + "23~"}}},
        {"Shift-F3", 0x5600, {{Legacy, Csi + "1;2R"}, {Kitty, Csi + "13;2~"}, {Rxvt, Csi + "25~"},
                              {Console, Csi + "25~"}}},
        {"Shift-F5", 0x5800, {{Legacy, Csi + "15;2~"}, {Rxvt, Csi + "28~"}, {Console, Csi + "28~"}}},
        {"Shift-F7", 0x5A00, {{Legacy, Csi + "18;2~"}, {Rxvt, Csi + "31~"}, {Console, Csi + "31~"}}},
        {"Shift-F8", 0x5B00, {{Legacy, Csi + "19;2~"}, {Rxvt, Csi + "32~"}, {Console, Csi + "32~"}}},
        {"Ctrl-F1", 0x5E00, {{Legacy, Csi + "1;5P"}, {Kitty, Csi + "1;69P"}, {Rxvt, Csi + "11^"}}},
        {"Alt-F1", 0x6800, {{Legacy, Csi + "1;3P"}, {Rxvt, E + Csi + "11~"}}},
        {"Alt-F2", 0x6900, {{Legacy, Csi + "1;3Q"}, {Rxvt, E + Csi + "12~"}}},
        {"Alt-F3", 0x6A00, {{Legacy, Csi + "1;3R"}, {Kitty, Csi + "13;3~"}, {Rxvt, E + Csi + "13~"}}},
        {"Alt-F5", 0x6C00, {{Legacy, Csi + "15;3~"}, {Rxvt, E + Csi + "15~"}}},
        {"Alt-F6", 0x6D00, {{Legacy, Csi + "17;3~"}, {Rxvt, E + Csi + "17~"}}},
        {"Alt-F9", 0x7000, {{Legacy, Csi + "20;3~"}, {Rxvt, E + Csi + "20~"}}},
        {"Alt-F10", 0x7100, {{Legacy, Csi + "21;3~"}, {Rxvt, E + Csi + "21~"}}},
        {"Ctrl-PrtSc", 0x7200, {{Kitty, Csi + "57361;5u"}}},
        {"Home", 0x47E0, {{Legacy, Csi + "H"}, {Legacy, Ss3 + "H"}, {Legacy, Csi + "1~"},
                          {Rxvt, Csi + "7~"}, {Console, Csi + "1~"}}},
        {"Up", 0x48E0, {{Legacy, Csi + "A"}, {Legacy, Ss3 + "A"}, {Legacy, Csi + "1;2A"},
                        {Rxvt, Csi + "a"}, {Console, Csi + "A"}}},
        {"PgUp", 0x49E0, {{Legacy, Csi + "5~"}, {Console, Csi + "5~"}}},
        {"Left", 0x4BE0, {{Legacy, Csi + "D"}, {Legacy, Ss3 + "D"}, {Rxvt, Csi + "d"},
                          {Console, Csi + "D"}}},
        {"Right", 0x4DE0, {{Legacy, Csi + "C"}, {Legacy, Ss3 + "C"}, {Kitty, Csi + "1;129C"},
                           {Console, Csi + "C"}}},
        {"End", 0x4FE0, {{Legacy, Csi + "F"}, {Legacy, Ss3 + "F"}, {Legacy, Csi + "4~"},
                         {Rxvt, Csi + "8~"}, {Console, Csi + "4~"}}},
        {"Down", 0x50E0, {{Legacy, Csi + "B"}, {Legacy, Ss3 + "B"}, {Console, Csi + "B"}}},
        {"PgDn", 0x51E0, {{Legacy, Csi + "6~"}, {Console, Csi + "6~"}}},
        {"Ins", 0x52E0, {{Legacy, Csi + "2~"}, {Console, Csi + "2~"}}},
        {"Del", 0x53E0, {{Legacy, Csi + "3~"}, {Rxvt, Csi + "3$"}, {Console, Csi + "3~"}}},
        {"Ctrl-Left", 0x7300, {{Legacy, Csi + "1;5D"}, {Rxvt, Ss3 + "d"}}},
        {"Ctrl-Right", 0x7400, {{Legacy, Csi + "1;5C"}, {Rxvt, Ss3 + "c"}}},
        {"Ctrl-End", 0x7500, {{Legacy, Csi + "1;5F"}, {Rxvt, Csi + "8^"}}},
        {"Ctrl-PgDn", 0x7600, {{Legacy, Csi + "6;5~"}, {Rxvt, Csi + "6^"}}},
        {"Ctrl-Home", 0x7700, {{Legacy, Csi + "1;5H"}, {Rxvt, Csi + "7^"}}},
        {"Ctrl-PgUp", 0x8400, {{Legacy, Csi + "5;5~"}, {Rxvt, Csi + "5^"}}},
        {"Ctrl-Ins", 0x9200, {{Legacy, Csi + "2;5~"}, {Rxvt, Csi + "2^"}}},
        {"Alt-1", 0x7800, {{Legacy, E + "1"}, {Kitty, Csi + "49;3u"}, {Mok2, Csi + "27;3;49~"}}},
        {"Alt-2", 0x7900, {{Legacy, E + "2"}, {Kitty, Csi + "50;3u"}, {Mok2, Csi + "27;3;50~"}}},
        {"Alt-3", 0x7A00, {{Legacy, E + "3"}, {Kitty, Csi + "51;3u"}, {Mok2, Csi + "27;3;51~"}}},
        {"Alt-=", 0x8300, {{Legacy, E + "="}, {Kitty, Csi + "61;3u"}, {Mok2, Csi + "27;3;61~"}}},
        {"Alt--", 0x8200, {{Legacy, E + "-"}, {Kitty, Csi + "45;3u"}, {Mok2, Csi + "27;3;45~"},
                           {Rxvt, E + "-"}, {Console, E + "-"}}},
        {"Ctrl-]", 0x1B1D, {{Legacy, "\x1d"}, {Kitty, Csi + "93;5u"}, {Mok2, Csi + "27;5;93~"}}},
        {"Ctrl-_", 0x0C1F, {{Legacy, "\x1f"}, {Kitty, Csi + "45;6u"}, {Mok2, Csi + "27;6;95~"}}},
        {"Backspace", 0x0E08, {{Legacy, "\x7f"}, {Kitty, "\x7f"}, {Mok2, "\x7f"}, {Console, "\x7f"}}},
        {"Tab", 0x0F09, {{Legacy, "\t"}, {Kitty, "\t"}, {Mok2, "\t"}}},
        {"Ctrl-Enter", 0x1C0A, {{Kitty, Csi + "13;5u"}, {Mok2, Csi + "27;5;13~"},
                                {TmuxExt, Csi + "13;5u"}}},
        {"Enter", 0x1C0D, {{Legacy, "\r"}, {Kitty, "\r"}, {Mok2, "\r"}, {Kitty, Csi + "13;2u"},
                           {Mok2, Csi + "27;2;13~"}}},
        {"Esc", 0x011B, {{Legacy, E}, {Kitty, Csi + "27u"}, {Mok2, E}}},
        {"grey *", 0x372A, {{Legacy, Ss3 + "j"}, {Rxvt, Ss3 + "j"}}},
        {"grey +", 0x4E2B, {{Legacy, Ss3 + "k"}, {Rxvt, Ss3 + "k"}}},
        {"grey -", 0x4A2D, {{Legacy, Ss3 + "m"}, {Rxvt, Ss3 + "m"}}},
        {"Ctrl-Backspace", 0x0E7F, {{Kitty, Csi + "127;5u"}, {Mok2, "\x08"},
                                    {TmuxExt, Csi + "127;5u"}}},
        {"grey Enter", 0xE00D, {{Legacy, Ss3 + "M"}, {Kitty, Csi + "57414u"},
                                {Kitty, Csi + "57414;129u"}}},
        {"Ctrl-grey Enter", 0xE00A, {{Legacy, Ss3 + "5M"}, {Kitty, Csi + "57414;5u"}}},
    };
    // clang-format on
    // The letters: Ctrl as a control byte (Ctrl-I and Ctrl-M only where the
    // protocols tell them from Tab and Enter), Alt
    // as an ESC prefix, and the protocols' own forms.
    for (int i = 0; i < 26; ++i) {
        const char lower = char('a' + i);
        const char upper = char('A' + i);
        const std::string code = std::to_string(int(lower));
        const std::string upperCode = std::to_string(int(upper));
        const uint8_t scan = LetterScans[i];
        BoundKey ctrl{std::string("Ctrl-") + upper, MakeKeyCode(uint8_t(i + 1), scan), {}};
        // 08h is Ctrl-H too where nothing tells it from Ctrl-Backspace:
        // deleting a character loses less than deleting a word.
        if (lower != 'i' && lower != 'm') {
            ctrl.forms.push_back({Legacy, std::string(1, char(i + 1))});
            ctrl.forms.push_back({TmuxExt, std::string(1, char(i + 1))});
            ctrl.forms.push_back({Console, std::string(1, char(i + 1))});
        }
        ctrl.forms.push_back({Kitty, Csi + code + ";5u"});
        ctrl.forms.push_back({Kitty, Csi + code + ";69u"}); // CapsLock on
        ctrl.forms.push_back({Kitty, Csi + code + ";6u"});  // with Shift
        ctrl.forms.push_back({Mok2, Csi + "27;5;" + code + "~"});
        ctrl.forms.push_back({TmuxExt, Csi + upperCode + ";6u"});
        keys.push_back(ctrl);
        keys.push_back({std::string("Alt-") + upper,
                        MakeKeyCode(0, scan),
                        {{Legacy, E + lower},
                         {Legacy, E + upper},
                         {Rxvt, E + lower},
                         {Console, E + lower},
                         {Kitty, Csi + code + ";3u"},
                         {Kitty, Csi + code + ";4u"},
                         {Mok2, Csi + "27;3;" + code + "~"},
                         {Mok2, Csi + "27;4;" + upperCode + "~"}}});
        // A prefix's second key typed without Ctrl, and Shift as xterm's
        // level 2 reports it.
        keys.push_back(
            {std::string(1, lower), MakeKeyCode(uint8_t(lower), scan), {{Legacy, {lower}}}});
        keys.push_back({std::string(1, upper),
                        MakeKeyCode(uint8_t(upper), scan),
                        {{Legacy, {upper}}, {Mok2, Csi + "27;2;" + upperCode + "~"}}});
    }
    return keys;
}

// Decodes bytes that a terminal sent for one key; the Esc timeout passes
// when they end inside a possible sequence.
std::vector<KeyCode> Decode(Terminal t, const std::string& bytes)
{
    KeyDecoder d;
    d.SetProfile(ProfileOf(t));
    d.Feed(bytes.data(), bytes.size());
    std::vector<KeyCode> keys;
    for (;;) {
        DecodedInput in = d.Next();
        if (in.kind == DecodedInput::Kind::NeedMore)
            in = d.Next(true);
        if (in.kind == DecodedInput::Kind::Nothing)
            return keys;
        keys.push_back(in.kind == DecodedInput::Kind::Key ? in.key : KeyCode(0xFFFF));
    }
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
        s += ' ';
    }
    return s;
}

// The KeyIndex the reader finds for a pair: the grey keys read like their
// keypad twins under the enhanced service.
KeyIndex IndexOf(KeyCode pair)
{
    uint8_t ch = KeyChar(pair);
    if (ch == 0xE0 && KeyScan(pair) != 0)
        ch = 0;
    return KeyIndexOf(ch, KeyScan(pair));
}

TEST(KeyDecoderTerminals, EveryFormOfEveryBoundKeyGivesItsPair)
{
    for (const BoundKey& key : KeysAsTerminalsSendThem())
        for (const Form& form : key.forms)
            EXPECT_EQ(Decode(form.terminal, form.bytes), std::vector<KeyCode>{key.pair})
                << key.name << " from " << TerminalNames[form.terminal] << ": " << Hex(form.bytes);
}

TEST(KeyDecoderTerminals, EveryKeyTheDefaultTablesBindCanBeSent)
{
    InitSettings();
    std::set<KeyIndex> sendable;
    for (const BoundKey& key : KeysAsTerminalsSendThem())
        if (!key.forms.empty())
            sendable.insert(IndexOf(key.pair));
    // Keypad 0 with NumLock on types a plain 0 in every protocol the editor
    // asks for (only kitty's "all keys" mode tells it apart); Ctrl-U, bound
    // to the same command, stands in for it.
    const KeyIndex keypadZero = 298;
    for (size_t i = 0; i < DefaultKeyBindingCount; ++i) {
        KeyIndex k = DefaultKeyBindings[i].key;
        if (k != keypadZero) {
            EXPECT_TRUE(sendable.count(k)) << "bound key " << k;
        }
    }
    for (size_t g = 0; g < DefaultPrefixGroupCount; ++g)
        for (int p = 0; p < DefaultPrefixGroups[g].count; ++p)
            EXPECT_TRUE(sendable.count(DefaultPrefixGroups[g].pairs[p].second))
                << "second key " << DefaultPrefixGroups[g].pairs[p].second;
    for (const FixedKey& fixed : PromptKeyTable)
        EXPECT_TRUE(sendable.count(IndexOf(fixed.key))) << "prompt key " << fixed.key;
}

} // namespace
