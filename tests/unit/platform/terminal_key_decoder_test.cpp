/*
 * Feeds a KeyDecoder the bytes terminals send and compares what comes out with PC key pairs. Input
 * goes in through Feed, and Next is then called until it reports Nothing; NeedMore means that the
 * bytes end inside a possible sequence, and Next(true) tells the decoder that the Esc timeout has
 * passed. The helpers differ in how they split the input and in whether they keep the typed
 * character. A decoder remembers its profile, an open paste and what it has learned about the
 * terminal, so the helpers that take a byte string start with a fresh one.
 */
#include "platform/terminal_key_decoder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A pair fills 16 bits, so this value lies just above the range and cannot be mistaken for a key.
constexpr uint32_t Beep = 0x10000;

// Decodes everything fed so far; whenever the bytes end inside a possible
// sequence the Esc timeout is taken to have passed.
std::vector<uint32_t> Drain(KeyDecoder& d, std::vector<bool>* pasted = nullptr)
{
    std::vector<uint32_t> keys;
    for (;;) {
        DecodedInput in = d.Next();
        // The second call may itself give a key, a beep or Nothing, so the test for Nothing has to
        // come after it. A lone ESC turns into the Esc key here, while an unfinished "ESC [ 1 ; 5"
        // yields no key.
        if (in.kind == DecodedInput::Kind::NeedMore)
            in = d.Next(true);
        if (in.kind == DecodedInput::Kind::Nothing)
            return keys;
        keys.push_back(in.kind == DecodedInput::Kind::Beep ? Beep : in.key);
        // One flag is stored for each entry in keys, beeps included, so the two lists can be
        // compared index by index.
        if (pasted != nullptr)
            pasted->push_back(in.pasted);
    }
}

std::vector<uint32_t> DecodeWhole(const std::string& bytes, KeyDecoderProfile profile = {})
{
    KeyDecoder d;
    d.SetProfile(profile);
    // The length is passed along because a NUL byte is input too: it decodes to 0x0300.
    d.Feed(bytes.data(), bytes.size());
    return Drain(d);
}

// Feeds one byte per read, asking for keys between reads without letting
// the timeout pass, as a slow link would deliver them.
std::vector<uint32_t> DecodeByteByByte(const std::string& bytes)
{
    KeyDecoder d;
    std::vector<uint32_t> keys;
    for (char c : bytes) {
        d.Feed(&c, 1);
        // NeedMore ends this loop as Nothing does, and the unfinished bytes stay in the decoder
        // for the next read. Calling Next(true) here would break "ESC [ A" apart after its first
        // byte and give Esc instead of Up.
        for (DecodedInput in = d.Next();
             in.kind == DecodedInput::Kind::Key || in.kind == DecodedInput::Kind::Beep;
             in = d.Next())
            keys.push_back(in.kind == DecodedInput::Kind::Beep ? Beep : in.key);
    }
    // Now that the input is complete the timeout may pass, which sequences that are whole keys by
    // themselves need: a lone ESC gives 0x011B only at this point.
    for (uint32_t k : Drain(d))
        keys.push_back(k);
    return keys;
}

// One row of the table: input bytes and the pairs they must give, in order. An empty list means
// that the bytes are swallowed without a key or a beep, as terminal replies and key releases are.
struct Case {
    const char* what;
    // A std::string rather than a C string, because a row may hold a NUL byte or be joined from
    // parts, such as the run of 70 digits.
    std::string bytes;
    std::vector<uint32_t> keys; // scan code in the high byte, character in the low
};

// clang-format off
const Case Cases[] = {
    // Plain keys and control characters.
    {"a", "a", {0x1E61}},
    {"Shift-A", "A", {0x1E41}},
    {"1 and !", "1!", {0x0231, 0x0221}},
    {"space", " ", {0x3920}},
    {"grave and tilde", "`~", {0x2960, 0x297E}},
    {"Ctrl-A", "\x01", {0x1E01}},
    {"Ctrl-K", "\x0b", {0x250B}},
    {"LF is Ctrl-J", "\x0a", {0x240A}},
    {"CR is Enter", "\r", {0x1C0D}},
    {"Tab", "\t", {0x0F09}},
    {"DEL is Backspace", "\x7f", {0x0E08}},
    {"BS is Ctrl-H, the lesser loss than Ctrl-Backspace", "\x08", {0x2308}},
    {"after a modifyOtherKeys key BS is Ctrl-Backspace", "\x1b[27;5;104~\x08", {0x2308, 0x0E7F}},
    {"after a kitty key BS is Ctrl-Backspace", "\x1b[104;5u\x08", {0x2308, 0x0E7F}},
    {"NUL is Ctrl-2", std::string(1, '\0'), {0x0300}},
    {"Ctrl-] and Ctrl-_", "\x1d\x1f", {0x1B1D, 0x0C1F}},
    {"Ctrl-\\ and Ctrl-^", "\x1c\x1e", {0x2B1C, 0x071E}},
    // Esc and Alt.
    {"lone Esc", "\x1b", {0x011B}},
    {"Alt-x", "\x1bx", {0x2D00}},
    {"Alt-Shift-X", "\x1bX", {0x2D00}},
    {"Alt-1", "\x1b" "1", {0x7800}},
    {"Alt-=", "\x1b=", {0x8300}},
    {"Alt-Enter", "\x1b\r", {0x1C00}},
    {"Alt-Esc", "\x1b\x1b", {0x0100}},
    {"Alt-Backspace", "\x1b\x7f", {0x0E00}},
    {"Ctrl-Alt-A takes Alt", "\x1b\x01", {0x1E00}},
    {"ESC [ alone is Alt-[", "\x1b[", {0x1A00}},
    {"ESC O alone is Alt-O", "\x1bO", {0x1800}},
    // Cursor keys, xterm family, normal and application mode.
    {"Up", "\x1b[A", {0x48E0}},
    {"Up, DECCKM", "\x1bOA", {0x48E0}},
    {"Ctrl-Left", "\x1b[1;5D", {0x7300}},
    {"Ctrl-Right", "\x1b[1;5C", {0x7400}},
    {"Alt-Up", "\x1b[1;3A", {0x9800}},
    {"Shift-Up is Up", "\x1b[1;2A", {0x48E0}},
    {"Home End", "\x1b[H\x1b[F", {0x47E0, 0x4FE0}},
    {"Home End, VT220 form", "\x1b[1~\x1b[4~", {0x47E0, 0x4FE0}},
    {"Ctrl-Home Ctrl-End", "\x1b[1;5H\x1b[1;5F", {0x7700, 0x7500}},
    {"Ins Del", "\x1b[2~\x1b[3~", {0x52E0, 0x53E0}},
    {"PgUp PgDn", "\x1b[5~\x1b[6~", {0x49E0, 0x51E0}},
    {"Ctrl-PgUp Ctrl-PgDn", "\x1b[5;5~\x1b[6;5~", {0x8400, 0x7600}},
    {"Ctrl-Ins", "\x1b[2;5~", {0x9200}},
    {"keypad 5", "\x1b[E", {0x4C00}},
    // Function keys.
    {"F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
    {"F5 F6 F12", "\x1b[15~\x1b[17~\x1b[24~", {0x3F00, 0x4000, 0x8600}},
    {"Shift Ctrl Alt F1", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {0x5400, 0x5E00, 0x6800}},
    {"Ctrl-Shift-F1 takes Ctrl", "\x1b[1;6P", {0x5E00}},
    {"Shift-F3 (also a cursor report shape)", "\x1b[1;2R", {0x5600}},
    {"Shift-F7", "\x1b[18;2~", {0x5A00}},
    {"Alt-F9 Alt-F10", "\x1b[20;3~\x1b[21;3~", {0x7000, 0x7100}},
    // Linux console.
    {"console F1 F5", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
    {"console Shift-F3 Shift-F7", "\x1b[25~\x1b[31~", {0x5600, 0x5A00}},
    {"console keypad 5", "\x1b[G", {0x4C00}},
    {"console grey +", "\x1bOl", {0x4E2B}},
    // rxvt.
    {"rxvt F1", "\x1b[11~", {0x3B00}},
    {"rxvt Ctrl-F1", "\x1b[11^", {0x5E00}},
    {"rxvt Shift-F11", "\x1b[23$", {0x8700}},
    {"rxvt Home", "\x1b[7~\x1b[8~", {0x47E0, 0x4FE0}},
    {"rxvt Ctrl-Home", "\x1b[7^", {0x7700}},
    {"rxvt Ctrl-Shift-Home takes Ctrl", "\x1b[7@", {0x7700}},
    {"rxvt Ctrl-Left", "\x1bOd", {0x7300}},
    {"rxvt Shift-Up", "\x1b[a", {0x48E0}},
    {"rxvt Alt-Up", "\x1b\x1b[A", {0x9800}},
    {"rxvt Alt-F1", "\x1b\x1b[11~", {0x6800}},
    {"rxvt $ does not swallow the next key", "\x1b[2$x", {0x52E0, 0x2D78}},
    {"Shift-Tab", "\x1b[Z", {0x0F00}},
    // Keypad in application mode.
    {"grey + - *", "\x1bOk\x1bOm\x1bOj", {0x4E2B, 0x4A2D, 0x372A}},
    {"grey /", "\x1bOo", {0xE02F}},
    {"grey Enter", "\x1bOM", {0xE00D}},
    {"Ctrl-grey +", "\x1bO5k", {0x9000}},
    {"keypad Ins Del, NumLock off", "\x1bOp\x1bOn", {0x5200, 0x5300}},
    // kitty keyboard protocol, flag 1.
    {"kitty Esc", "\x1b[27u", {0x011B}},
    {"kitty Ctrl-M", "\x1b[109;5u", {0x320D}},
    {"kitty Ctrl-I", "\x1b[105;5u", {0x1709}},
    {"kitty Ctrl-Enter", "\x1b[13;5u", {0x1C0A}},
    {"kitty Shift-Enter", "\x1b[13;2u", {0x1C0D}},
    {"kitty Ctrl-Backspace", "\x1b[127;5u", {0x0E7F}},
    {"kitty Ctrl-Tab", "\x1b[9;5u", {0x9400}},
    {"kitty Alt-x", "\x1b[120;3u", {0x2D00}},
    {"kitty Ctrl-Shift-a", "\x1b[97;6u", {0x1E01}},
    {"kitty CapsLock bit", "\x1b[97;69u", {0x1E01}},
    {"kitty NumLock bit on grey Enter", "\x1b[57414;129u", {0xE00D}},
    {"kitty Ctrl-grey Enter", "\x1b[57414;5u", {0xE00A}},
    {"kitty NumLock bit on Ctrl-Up", "\x1b[1;133A", {0x8D00}},
    {"kitty F1", "\x1b[P", {0x3B00}},
    {"kitty CapsLock on F1", "\x1b[1;65P", {0x3B00}},
    {"kitty Ctrl-grey +", "\x1b[57413;5u", {0x9000}},
    {"kitty Ctrl-PrtSc", "\x1b[57361;5u", {0x7200}},
    {"kitty keypad Left", "\x1b[57417u", {0x4B00}},
    {"kitty key release is no key", "\x1b[97;5:3u", {}},
    {"kitty keypad 7, NumLock on", "\x1b[57406u", {0x4737}},
    // tmux extended keys report the shifted letter.
    {"tmux Ctrl-Shift-A", "\x1b[65;6u", {0x1E01}},
    // xterm modifyOtherKeys level 2.
    {"MOK Ctrl-M", "\x1b[27;5;109~", {0x320D}},
    {"MOK Shift-a is A", "\x1b[27;2;65~", {0x1E41}},
    {"MOK Shift-2 is @", "\x1b[27;2;64~", {0x0340}},
    {"MOK Ctrl-Enter", "\x1b[27;5;13~", {0x1C0A}},
    {"MOK Alt-a", "\x1b[27;3;97~", {0x1E00}},
    {"MOK Alt-=", "\x1b[27;3;61~", {0x8300}},
    {"MOK Ctrl-Tab", "\x1b[27;5;9~", {0x9400}},
    {"MOK Alt-Esc", "\x1b[27;3;27~", {0x0100}},
    {"MOK Ctrl-Space", "\x1b[27;5;32~", {0x3920}},
    {"MOK Ctrl-1 has no PC key", "\x1b[27;5;49~", {}},
    // UTF-8 input.
    {"e acute", "\xc3\xa9", {0x0082}},
    {"smiling face", "\xe2\x98\xba", {0x0001}},
    {"beta as sharp s", "\xce\xb2", {0x00E1}},
    {"euro sign beeps", "\xe2\x82\xac", {Beep}},
    {"cut-off UTF-8", "\xc3", {}},
    {"stray byte", "\xff" "a", {0x1E61}},
    {"overlong form", "\xe0\x80\xaf", {}},
    // Unknown sequences and replies go whole.
    {"unknown tilde key", "\x1b[99~x", {0x2D78}},
    {"DA1 reply", "\x1b[?1;2c", {}},
    {"DA2 reply", "\x1b[>84;0;0c", {}},
    {"DECRQM reply", "\x1b[?2026;2$y", {}},
    {"cursor report", "\x1b[12;40R", {}},
    {"focus event", "\x1b[I", {}},
    {"intermediate byte", "\x1b[2 q", {}},
    {"broken sequence", "\x1b[\x01", {0x1E01}},
    {"endless sequence", "\x1b[" + std::string(70, '1') + "~x", {0x2D78}},
    // An endless one goes through its final byte, also past a byte that
    // would have broken a short one off.
    {"endless SS3 sequence", "\x1bO" + std::string(70, '1') + "$xy", {0x1579}},
    {"endless sequence with intermediates", "\x1b[" + std::string(70, '1') + " 5~y", {0x1579}},
    {"paste end outside a paste", "\x1b[201~", {}},
    // Bracketed paste: bytes as text, line ends as Enter.
    {"paste", "\x1b[200~ab\r\ncd\x1b[201~", {0x0061, 0x0062, 0x1C0D, 0x0063, 0x0064}},
    {"paste line ends", "\x1b[200~x\ry\nz\r\n\r\x1b[201~",
     {0x0078, 0x1C0D, 0x0079, 0x1C0D, 0x007A, 0x1C0D, 0x1C0D}},
    {"pasted control bytes", "\x1b[200~\x01\t\x1b[201~", {0x0001, 0x0009}},
    {"pasted escape sequence", "\x1b[200~\x1b[A\x1b[201~", {0x001B, 0x005B, 0x0041}},
    {"pasted UTF-8", "\x1b[200~\xc3\xa9\x1b[201~", {0x0082}},
    {"typing after a paste", "\x1b[200~a\x1b[201~b", {0x0061, 0x3062}},
};
// clang-format on

TEST(KeyDecoder, SequencesGiveTheirPcPairs)
{
    // Some rows depend on what came before within the same bytes. In "ESC [27;5;104~" followed by
    // 08h, the first part is Ctrl-H, 0x2308, and shows that this terminal reports Ctrl letters
    // apart, so the bare 08h after it reads as Ctrl-Backspace, 0x0E7F. Alone, 08h gives 0x2308.
    for (const Case& c : Cases)
        EXPECT_EQ(DecodeWhole(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, ByteByByteReadsGiveTheSameKeys)
{
    // The same expectations hold however the reads fall, so a sequence, a UTF-8 character or a
    // paste marker may be cut at any byte. Rows without a key must stay without one as well: a
    // cut-off C3h is still dropped at the end.
    for (const Case& c : Cases)
        EXPECT_EQ(DecodeByteByByte(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, WaitsForTheRestOfASplitSequence)
{
    KeyDecoder d;
    // ESC alone could be the Esc key or the start of a sequence, so the decoder must not decide
    // yet.
    d.Feed("\x1b", 1);
    EXPECT_EQ(d.Next().kind, DecodedInput::Kind::NeedMore);
    d.Feed("[1;", 3);
    EXPECT_EQ(d.Next().kind, DecodedInput::Kind::NeedMore);
    // The sequence is now "ESC [ 1 ; 5 B": B is the Down key, and modifier 5 is 1 plus 4 for Ctrl.
    d.Feed("5B", 2);
    DecodedInput in = d.Next();
    EXPECT_EQ(in.kind, DecodedInput::Kind::Key);
    EXPECT_EQ(in.key, 0x9100); // Ctrl-Down
    // Nothing, not NeedMore: the finished sequence has left no bytes waiting.
    EXPECT_EQ(d.Next().kind, DecodedInput::Kind::Nothing);
}

TEST(KeyDecoder, TimeoutEndsAnUnfinishedSequenceWithoutTypingIt)
{
    KeyDecoder d;
    // The final byte that would name the key is absent, so there is no key to report yet.
    d.Feed("\x1b[1;5", 5);
    EXPECT_EQ(d.Next().kind, DecodedInput::Kind::NeedMore);
    // The timeout throws the parameters away instead of typing them as "1;5".
    EXPECT_EQ(d.Next(true).kind, DecodedInput::Kind::Nothing);
    // Had the old bytes been kept, this letter would be taken as the end of the sequence and not
    // as a plain a.
    d.Feed("a", 1);
    EXPECT_EQ(d.Next().key, 0x1E61);
}

TEST(KeyDecoder, PastedKeysAreMarked)
{
    KeyDecoder d;
    std::string bytes = "x\x1b[200~y\r\x1b[201~z";
    d.Feed(bytes.data(), bytes.size());
    std::vector<bool> pasted;
    // Typed x and z carry their scan codes, 2Dh and 2Ch, while the pasted y has scan code 0
    // because no key was pressed for it. The pasted line end still reads as Enter, 0x1C0D.
    EXPECT_EQ(Drain(d, &pasted), (std::vector<uint32_t>{0x2D78, 0x0079, 0x1C0D, 0x2C7A}));
    // The paste markers produce no entry of their own, so four keys have four flags.
    EXPECT_EQ(pasted, (std::vector<bool>{false, true, true, false}));
}

TEST(KeyDecoder, PasteEndSplitAcrossReadsStillEndsThePaste)
{
    KeyDecoder d;
    // The 11 bytes are the 6 of the start marker, the a, and the first 4 of the 6 that end the
    // paste.
    d.Feed("\x1b[200~a\x1b[20", 11);
    EXPECT_EQ(d.Next().key, 0x0061);
    // The decoder has to hold "ESC [ 2 0" back. Inside a paste an escape sequence is taken as
    // text, so giving up early would paste these bytes and leave the paste open.
    EXPECT_EQ(d.Next().kind, DecodedInput::Kind::NeedMore);
    d.Feed("1~b", 3);
    DecodedInput in = d.Next();
    // Scan code 30h shows that b was typed: pasted, it would be 0x0062.
    EXPECT_EQ(in.key, 0x3062);
    EXPECT_FALSE(in.pasted);
}

TEST(KeyDecoder, EraseCharacterDecidesWhichByteIsBackspace)
{
    KeyDecoderProfile bs;
    // With 08h as the erase character, that byte is Backspace and 7Fh becomes Ctrl-Backspace.
    // Under the default profile 7Fh is Backspace and 08h is Ctrl-H.
    bs.eraseByte = 0x08;
    EXPECT_EQ(DecodeWhole("\x08\x7f", bs), (std::vector<uint32_t>{0x0E08, 0x0E7F}));
}

// xterm with NumLock kept off the keypad sends SS3 codes in either state:
// they read as the NumLock-on keys there, and as the NumLock-off keys where
// only NumLock off sends them.
TEST(KeyDecoder, XtermKeypadCodesReadAsNumLockOn)
{
    KeyDecoderProfile xterm;
    xterm.keypadAsNumLockOn = true;
    // The keypad's 0, 1, 9 and point, then grey +, -, * and Enter, in their application mode
    // codes.
    const std::string keypad = "\x1bOp\x1bOq\x1bOy\x1bOn\x1bOk\x1bOm\x1bOj\x1bOM";
    // The first four pairs carry a character: 0x5230 is scan code 52h with the digit 0, and 0x532E
    // is 53h with the point.
    EXPECT_EQ(DecodeWhole(keypad, xterm), (std::vector<uint32_t>{0x5230, 0x4F31, 0x4939, 0x532E,
                                                                 0x4E2B, 0x4A2D, 0x372A, 0xE00D}));
    // Without the setting the same codes keep their scan codes but have character 0, so 0x5230
    // becomes 0x5200, the keypad's Ins.
    EXPECT_EQ(DecodeWhole("\x1bOp\x1bOq\x1bOn"), (std::vector<uint32_t>{0x5200, 0x4F00, 0x5300}));
}

// kitty with every key reported as a code and its text: keys that type
// take their text from the layout; Ctrl and Alt keys, the keypad and lone
// modifiers keep their codes.
TEST(KeyDecoder, KittyCodesWithTheirText)
{
    // The fields are key code, modifiers and text, with an empty modifier field meaning none. In
    // "55;2;47" the key is 7, the modifier Shift and the text /, so the pair is that of the / key,
    // 0x352F, and not one for 7. Modifier 129 is 1 plus 128 for NumLock.
    const std::vector<std::pair<std::string, std::vector<uint32_t>>> cases = {
        {"\x1b[97;;97u", {0x1E61}},        // a
        {"\x1b[97;2;65u", {0x1E41}},       // Shift-a
        {"\x1b[55;2;47u", {0x352F}},       // Shift-7 on a layout where it is /
        {"\x1b[97;5u", {0x1E01}},          // Ctrl-a: no text
        {"\x1b[57399;129;48u", {0x5230}},  // keypad 0, NumLock on
        {"\x1b[57413;;43u", {0x4E2B}},     // grey +
        {"\x1b[57441u\x1b[13u", {0x1C0D}}, // a lone Shift, then Enter
    };
    // The leading ESC is left out of the failure message so that it does not act on the terminal
    // that shows it.
    for (const auto& [bytes, keys] : cases)
        EXPECT_EQ(DecodeWhole(bytes), keys) << bytes.substr(1);
}

TEST(KeyDecoder, LinuxConsolePauseIsNoFunctionKey)
{
    KeyDecoderProfile console;
    console.linuxConsole = true;
    // The default profile reads "ESC [ P" as F1, 0x3B00. On the console it must vanish without
    // taking the x that follows.
    EXPECT_EQ(DecodeWhole("\x1b[Px", console), (std::vector<uint32_t>{0x2D78}));
}

} // namespace

namespace {

// A decoded key under utf8: the pair and the character it typed.
struct TypedCase {
    const char* what;
    std::string bytes;
    // The character is 0 where the pair says everything, as for a plain ASCII key or a beep.
    std::vector<std::pair<uint32_t, char32_t>> keys;
};

// Works like DecodeWhole with Drain, but keeps the text beside each pair, which Drain discards.
std::vector<std::pair<uint32_t, char32_t>> DecodeUtf8Text(const std::string& bytes)
{
    KeyDecoder d;
    KeyDecoderProfile profile;
    // This switch changes what happens to characters outside CP437: the euro sign beeps without
    // it, and with it gives '?' in the pair and U+20AC as the text.
    profile.utf8Text = true;
    d.SetProfile(profile);
    d.Feed(bytes.data(), bytes.size());
    std::vector<std::pair<uint32_t, char32_t>> keys;
    for (;;) {
        DecodedInput in = d.Next();
        if (in.kind == DecodedInput::Kind::NeedMore)
            in = d.Next(true);
        if (in.kind == DecodedInput::Kind::Nothing)
            return keys;
        // A beep is stored as its marker in place of the pair, so a rejected C1 control character
        // can be told from a dropped byte, which leaves no entry.
        keys.push_back({in.kind == DecodedInput::Kind::Beep ? Beep : in.key, in.text});
    }
}

TEST(KeyDecoder, UnderUtf8ACharacterBeyondAsciiIsTypedAsItself)
{
    const TypedCase cases[] = {
        // The pair is the CP437 code where there is one, else '?'.
        {"e acute", "\xc3\xa9", {{0x0082, U'é'}}},
        {"euro sign", "\xe2\x82\xac", {{0x003F, U'€'}}},
        {"wide", "\xe6\x97\xa5", {{0x003F, U'日'}}},
        {"emoji", "\xf0\x9f\x98\x80", {{0x003F, 0x1F600}}},
        {"combining mark", "\xcc\x81", {{0x003F, 0x0301}}},
        {"ASCII stays a plain key", "a", {{0x1E61, 0}}},
        {"kitty's CSI u of a letter", "\x1b[233u", {{0x0082, U'é'}}},
        {"Alt with a character beyond ASCII: the character", "\x1b\xc3\xbc", {{0x0081, U'ü'}}},
        {"a C1 control character beeps", "\xc2\x85", {{Beep, 0}}},
        {"a bad byte is dropped",
         "\xff"
         "a",
         {{0x1E61, 0}}},
    };
    // The Alt row shows that the character wins over the modifier: ESC before ü gives neither an
    // Esc nor an Alt key, just ü with its CP437 code 81h.
    for (const TypedCase& c : cases)
        EXPECT_EQ(DecodeUtf8Text(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, PastedTextUnderUtf8KeepsItsCharacters)
{
    const auto keys = DecodeUtf8Text("\x1b[200~\xe6\x97\xa5x\xc3\xa9\x1b[201~");
    // As in other pastes the scan codes are 0, so x is 0x0078. Its text is 0 because ASCII is held
    // by the pair, while 日 has no CP437 code and survives only in the text.
    const std::vector<std::pair<uint32_t, char32_t>> expected = {
        {0x003F, U'日'}, {0x0078, 0}, {0x0082, U'é'}};
    EXPECT_EQ(keys, expected);
}

} // namespace
