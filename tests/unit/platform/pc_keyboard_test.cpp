// The keyboard table against the regularities of the PC's codes: a slip in
// one entry breaks the run it belongs to.
#include "platform/pc_keyboard.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(PcKeyboard, LettersCarryTheScanCodesOfTheirKeyboardRow)
{
    // One run of letter keys; the scan codes rise by one from left to right, so the first one
    // fixes the rest.
    struct Row {
        const char* letters;
        uint8_t firstScan;
    };
    const Row rows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};
    // Counts the letters compared, to show that the three rows cover the alphabet: 10, 9 and 7
    // make 26.
    int letters = 0;
    for (const Row& row : rows) {
        for (int i = 0; row.letters[i] != '\0'; ++i, ++letters) {
            const uint8_t upper = uint8_t(row.letters[i]);
            const uint8_t lower = uint8_t(std::tolower(upper));
            const uint8_t scan = uint8_t(row.firstScan + i);
            const std::string key(1, char(upper));
            EXPECT_EQ(CharKeyPair(lower, 0), Pair(lower, scan)) << key;
            EXPECT_EQ(CharKeyPair(upper, 0), Pair(upper, scan)) << key;
            EXPECT_EQ(CharKeyPair(lower, ModShift), Pair(upper, scan)) << key;
            // Ctrl turns a letter into its control character: 'K' is 0x4B, and less 0x40 that is
            // 0x0B.
            EXPECT_EQ(CharKeyPair(upper, ModCtrl), Pair(uint8_t(upper - 0x40), scan)) << key;
            // With Alt the character is 0, so only the scan code tells the letters apart.
            EXPECT_EQ(CharKeyPair(lower, ModAlt), Pair(0, scan)) << key;
        }
    }
    EXPECT_EQ(letters, 26);
}

TEST(PcKeyboard, FunctionKeysRunInFourBlocksOfTen)
{
    const NamedKey f1 = NamedKey::F1;
    for (int i = 0; i < 10; ++i) {
        // This relies on F1 to F10 being consecutive in the enumeration, and the name check below
        // on NamedKeyRows being indexed by the same values.
        const NamedKey key = NamedKey(int(f1) + i);
        const std::string name = std::string("F") + std::to_string(i + 1);
        EXPECT_EQ(NamedKeyRows[size_t(key)].name, name);
        EXPECT_EQ(NamedKeyPair(key, 0), Pair(0, uint8_t(59 + i))) << name;
        // The unmodified block starts at 59 and the modified ones at 84, 94 and 104, so Shift-F7
        // is 84 + 6 = 90, or 0x5A.
        EXPECT_EQ(NamedKeyPair(key, ModShift), Pair(0, uint8_t(84 + i))) << name;
        EXPECT_EQ(NamedKeyPair(key, ModCtrl), Pair(0, uint8_t(94 + i))) << name;
        EXPECT_EQ(NamedKeyPair(key, ModAlt), Pair(0, uint8_t(104 + i))) << name;
    }
    // F11 and F12 came with the enhanced keyboard and sit in pairs above.
    for (int i = 0; i < 2; ++i) {
        const NamedKey key = NamedKey(int(NamedKey::F11) + i);
        // The two keys take adjacent codes and each modifier adds 2: F12 is 134, and with Alt it
        // is 140.
        EXPECT_EQ(NamedKeyPair(key, 0), Pair(0, uint8_t(133 + i)));
        EXPECT_EQ(NamedKeyPair(key, ModShift), Pair(0, uint8_t(135 + i)));
        EXPECT_EQ(NamedKeyPair(key, ModCtrl), Pair(0, uint8_t(137 + i)));
        EXPECT_EQ(NamedKeyPair(key, ModAlt), Pair(0, uint8_t(139 + i)));
    }
}

TEST(PcKeyboard, AltWithTheDigitRowRunsFrom120)
{
    // The characters stand in keyboard order, with 0 after 9, because the index gives the code:
    // '0' at index 9 gives 129 and '=' at index 11 gives 131.
    const char digitRow[] = "1234567890-=";
    for (int i = 0; digitRow[i] != '\0'; ++i)
        EXPECT_EQ(CharKeyPair(uint8_t(digitRow[i]), ModAlt), Pair(0, uint8_t(120 + i)))
            << digitRow[i];
}

TEST(PcKeyboard, AltBeforeCtrlBeforeShiftWhenSeveralAreHeld)
{
    const uint8_t all = ModShift | ModCtrl | ModAlt;
    EXPECT_EQ(CharKeyPair('k', all), CharKeyPair('k', ModAlt));
    EXPECT_EQ(CharKeyPair('k', ModShift | ModCtrl), CharKeyPair('k', ModCtrl));
    EXPECT_EQ(NamedKeyPair(NamedKey::F1, all), NamedKeyPair(NamedKey::F1, ModAlt));
    // Compared with a literal code, to show that Ctrl wins over Shift here and the result is not
    // the 0x0F00 of Shift-Tab.
    EXPECT_EQ(NamedKeyPair(NamedKey::Tab, ModShift | ModCtrl), Pair(0, 0x94));
    // A character on the upper half of a cap is typed with Shift.
    EXPECT_EQ(CharKeyPair('!', 0), CharKeyPair('1', ModShift));
    // Alt makes no difference between the two halves of a cap, so both characters give the same
    // code.
    EXPECT_EQ(CharKeyPair('!', ModAlt), CharKeyPair('1', ModAlt));
}

TEST(PcKeyboard, NumLockOnKeypadDigitsAreTheShiftedCursorKeys)
{
    for (int d = 0; d < 10; ++d) {
        const KeyCode pair = KeypadDigitPair(d);
        EXPECT_EQ(KeyChar(pair), '0' + d);
        // A keypad digit keeps the scan code of its cursor key and adds the character: 0 is
        // 0x5230, where Ins is 0x5200.
        EXPECT_EQ(KeyScan(pair), KeyScan(NamedKeyPair(KeypadDigitKeys[d], 0))) << d;
    }
    EXPECT_EQ(KeypadDigitPair(0), NamedKeyPair(NamedKey::Pad0, 0));
    EXPECT_EQ(NamedKeyPair(NamedKey::PadDot, 0), NamedKeyPair(NamedKey::PadDel, ModShift));
    // The keypad's cursor keys carry the scan codes of the grey ones.
    const NamedKey twins[][2] = {
        {NamedKey::PadHome, NamedKey::Home},   {NamedKey::PadUp, NamedKey::Up},
        {NamedKey::PadPgUp, NamedKey::PgUp},   {NamedKey::PadLeft, NamedKey::Left},
        {NamedKey::PadRight, NamedKey::Right}, {NamedKey::PadEnd, NamedKey::End},
        {NamedKey::PadDown, NamedKey::Down},   {NamedKey::PadPgDn, NamedKey::PgDn},
        {NamedKey::PadIns, NamedKey::Ins},     {NamedKey::PadDel, NamedKey::Del},
    };
    for (const auto& twin : twins) {
        const std::string_view name = NamedKeyRows[size_t(twin[0])].name;
        // Without a modifier only the scan codes are compared, but with Ctrl the whole pair has to
        // be the same.
        EXPECT_EQ(KeyScan(NamedKeyPair(twin[0], 0)), KeyScan(NamedKeyPair(twin[1], 0))) << name;
        EXPECT_EQ(NamedKeyPair(twin[0], ModCtrl), NamedKeyPair(twin[1], ModCtrl)) << name;
    }
}

TEST(PcKeyboard, EveryNameIsOneKeyWhateverItsCase)
{
    std::set<std::string> names;
    for (const NamedKeyRow& row : NamedKeyRows) {
        std::string name(row.name);
        for (char& c : name)
            c = char(std::tolower(uint8_t(c)));
        // Names are lowered first, so two that differ only in case collide and the insertion
        // reports false. Lookup by name ignores case, so such a pair would be ambiguous.
        EXPECT_TRUE(names.insert(name).second) << row.name;
    }
}

} // namespace
