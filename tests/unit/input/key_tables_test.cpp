/*
 * Checks the default key tables as data, then the functions that read them. InitKeyTables fills
 * KeyMap (key index to command) and PrefixTable (pairs of keys to commands) from the defaults,
 * KeyIndexOf turns a character and scan code into a key index, and PrefixCommand looks up a pair.
 * The index is the scan code for extended keys, 255 plus the character for control characters
 * (Ctrl-A is 256), and 288 upwards for special keys such as Enter. The tables are globals shared
 * by the tests, so a test that depends on their contents calls InitKeyTables first.
 */
#include "app/command_table.h"
#include "base/settings.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "platform/headless_backend.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// A real command: in range and not one of the reserved ids.
bool NamesACommand(CommandId id)
{
    int n = int(id);
    // This check has to come before the lookup, because n is an index into CommandTable.
    if (n >= CommandCount)
        return false;
    // Searching backwards from position 0 can match at the start of the name alone, which makes
    // this a test for the prefix "Reserved".
    return std::string(CommandTable[n].name).rfind("Reserved", 0) != 0 &&
           id != CommandId::NoCommand;
}

TEST(KeyTables, EveryDefaultBindingIsAKeyOnceAndNamesACommand)
{
    std::set<KeyIndex> keys;
    for (size_t i = 0; i < DefaultKeyBindingCount; ++i) {
        const KeyBinding& binding = DefaultKeyBindings[i];
        EXPECT_LT(binding.key, KeyMapSize);
        EXPECT_NE(binding.key, 287); // between the control characters and the special keys
        EXPECT_TRUE(NamesACommand(binding.command)) << binding.key;
        // The set refuses a key it already holds, which is how a second binding of the same key
        // shows up.
        EXPECT_TRUE(keys.insert(binding.key).second) << "bound twice: " << binding.key;
    }
    // Adding or removing a default binding means changing this count and its breakdown.
    EXPECT_EQ(DefaultKeyBindingCount,
              113u); // 73 extended keys (Undo and Redo among them), 28 control characters,
                     // 12 special keys
}

TEST(KeyTables, KeysByNameGiveTheirKeyMapNumbers)
{
    // The number each key has in the key map's documentation.
    struct Case {
        KeyIndex named, number;
    };
    // Being constexpr, the table makes the compiler resolve the names. Case does not matter
    // (alt-m), and control characters follow 255 + code: Ctrl-M is 255 + 13 = 268, Ctrl-_ is 255 +
    // 31 = 286.
    constexpr Case cases[] = {
        {Key("Alt-Esc"), 1},
        {Key("Alt-Q"), 16},
        {Key("alt-m"), 50},
        {Key("F1"), 59},
        {Key("Home"), 71},
        {Key("Shift-F8"), 91},
        {Key("Ctrl-PrtSc"), 114},
        {Key("Alt-="), 131},
        {Key("Ctrl-PgUp"), 132},
        {Key("Ctrl-Ins"), 146},
        {Key("Ctrl-A"), 256},
        {Key("Ctrl-M"), 268},
        {Key("Ctrl-_"), 286},
        {Key("BkSp"), 288},
        {Key("Pad0"), 298},
        {Key("`"), 299},
        {Key("Ctrl-GreyEnter"), 303},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.named, c.number);
}

TEST(KeyTables, SequencesByNameTakeALetterAsItsControlCharacter)
{
    struct Case {
        KeySequence named;
        KeyIndex first, second;
    };
    // Q is the 17th letter and Y the 25th, hence 255 + 17 = 272 and 255 + 25 = 280. A second key
    // that is no letter, such as F1, keeps its own index.
    constexpr Case cases[] = {
        {Sequence("Ctrl-K B"), 266, 257},      {Sequence("Ctrl-K b"), 266, 257},
        {Sequence("Ctrl-K Ctrl-B"), 266, 257}, {Sequence("Ctrl-Q Y"), 272, 280},
        {Sequence("Ctrl-O F1"), 270, 59},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.named.first, c.first);
        EXPECT_EQ(c.named.second, c.second) << "after " << c.first;
    }
}

TEST(KeyTables, InitFillsTheKeyMapFromTheBindings)
{
    // A wrong entry is planted first, so the test fails if InitKeyTables leaves old contents in
    // place.
    KeyMap[59] = CommandId::Exit;
    InitKeyTables();
    EXPECT_EQ(KeyMap[59], CommandId::Help);         // F1
    EXPECT_EQ(KeyMap[266], CommandId::Prefix);      // Ctrl-K
    EXPECT_EQ(KeyMap[268], CommandId::MacroRecord); // Ctrl-M
    EXPECT_EQ(KeyMap[291], CommandId::Return);      // Enter
    EXPECT_EQ(KeyMap[296], CommandId::NoCommand);   // keypad .
    EXPECT_EQ(KeyMap[0], CommandId::NoCommand);
    // Together with the count of bindings this shows that no entry outside the defaults is filled.
    int bound = 0;
    for (CommandId id : KeyMap)
        bound += id != CommandId::NoCommand;
    EXPECT_EQ(size_t(bound), DefaultKeyBindingCount);
}

TEST(KeyTables, PrefixGroupsStartAtPrefixKeysAndBindEachSecondKeyOnce)
{
    InitKeyTables();
    std::set<KeyIndex> firsts;
    size_t pairs = 0;
    for (size_t g = 0; g < DefaultPrefixGroupCount; ++g) {
        const PrefixGroup& group = DefaultPrefixGroups[g];
        // The group is reached through this entry: a first key bound to anything else would leave
        // its pairs unused.
        EXPECT_EQ(KeyMap[group.first], CommandId::Prefix) << group.first;
        EXPECT_TRUE(firsts.insert(group.first).second);
        std::set<KeyIndex> seconds;
        for (int p = 0; p < group.count; ++p) {
            EXPECT_TRUE(NamesACommand(group.pairs[p].command)) << group.first;
            EXPECT_TRUE(seconds.insert(group.pairs[p].second).second)
                << group.first << " then " << group.pairs[p].second;
            EXPECT_GE(group.pairs[p].second, 256); // letters arrive as control characters
            // 281 is Ctrl-Z, 255 + 26.
            EXPECT_LE(group.pairs[p].second, 281);
        }
        pairs += size_t(group.count);
    }
    EXPECT_EQ(pairs, 50u);
}

TEST(KeyTables, PrefixTableIsStoredLittleEndianWithATerminator)
{
    // A group is its first key as a word, the number of pairs in a byte, then three bytes a pair:
    // second key as a word, command. Here 0101h = 257 (Ctrl-B) has 3 pairs, the first being 0100h
    // = 256 (Ctrl-A) with command 47. Next comes 010Ah = 266 (Ctrl-K) with 19 pairs.
    const uint8_t start[] = {0x01, 0x01, 3,  0x00, 0x01, 47, 0x0B, 0x01, 53,
                             0x12, 0x01, 63, 0x0A, 0x01, 19, 0x01, 0x01, 55};
    for (size_t i = 0; i < std::size(start); ++i)
        EXPECT_EQ(DefaultPrefixTable[i], start[i]) << i;
    // A word of 0 where a first key would stand ends the table.
    EXPECT_EQ(DefaultPrefixTable[DefaultPrefixTableSize - 2], 0);
    EXPECT_EQ(DefaultPrefixTable[DefaultPrefixTableSize - 1], 0);
    // The last pair: Ctrl-Q then Ctrl-Y (280 = 0118h) gives DelToEol (37).
    EXPECT_EQ(DefaultPrefixTable[DefaultPrefixTableSize - 5], 0x18);
    EXPECT_EQ(DefaultPrefixTable[DefaultPrefixTableSize - 4], 0x01);
    EXPECT_EQ(DefaultPrefixTable[DefaultPrefixTableSize - 3], 37);
}

TEST(KeyTables, PrefixCommandFindsPairsOfTheRightGroupOnly)
{
    InitKeyTables();
    struct Case {
        KeyIndex first, second;
        CommandId command;
    };
    // A pair has to match in both keys: 257 is a second key after 266 but not after 257 itself,
    // and 59 (F1) starts no group. A prefix may be its own second key, as 266 266 is.
    const Case cases[] = {
        {266, 257, CommandId::MarkBegin},  {266, 266, CommandId::MarkEnd},
        {272, 272, CommandId::RepeatCmd},  {257, 274, CommandId::StoreToBuffer},
        {270, 281, CommandId::ZoomWindow}, {266, PlainCharIndex, CommandId::NoCommand},
        {257, 257, CommandId::NoCommand},  {59, 257, CommandId::NoCommand},
        {272, 280, CommandId::DelToEol},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefixCommand(c.first, c.second), c.command) << c.first << " " << c.second;
}

TEST(KeyTables, PrefixCommandStopsAtTheEndOfATableWithoutTerminator)
{
    InitKeyTables();
    // One group claiming more pairs than the table holds.
    PrefixTable[0] = 0x0A;
    PrefixTable[1] = 0x01;
    // The damaged group now starts with 010Ah = 266, the key looked up below, and 255 pairs would
    // take 765 bytes. The search has to stop at the table's end, not at the count.
    PrefixTable[2] = 255;
    EXPECT_EQ(PrefixCommand(266, 0x3333), CommandId::NoCommand);
    // PrefixTable is global, so the good table is put back for the tests that follow.
    InitKeyTables();
}

TEST(KeyIndexOf, ClassifiesKeysAsTheKeyMapNumbersThem)
{
    InitSettings();
    struct Case {
        uint8_t ch, scan;
        KeyIndex index;
        const char* key;
    };
    // The same character can mean different keys: 0Dh is Ctrl-M with scan code 32h, Enter with 1Ch
    // and grey Enter with E0h. Character 0 marks an extended key, whose scan code is the index
    // (3Bh = 59).
    const Case cases[] = {
        {0x00, 0x3B, 59, "F1"},
        {0x00, 0x84, 132, "Ctrl-PgUp"},
        {0x0B, 0x25, 266, "Ctrl-K"},
        {0x0D, 0x32, 268, "Ctrl-M"},
        {0x0D, 0x1C, 291, "Enter"},
        {0x0D, 0xE0, 302, "grey Enter"},
        {0x0A, 0xE0, 303, "Ctrl-grey Enter"},
        {0x08, 0x0E, 288, "Backspace"},
        {0x7F, 0x0E, 301, "Ctrl-Backspace"},
        {0x1B, 0x01, 292, "Esc"},
        {0x2E, 0x53, 296, "keypad ."},
        {0x60, 0x29, 299, "grave accent"},
        {0x1F, 0x0C, 286, "Ctrl-_"},
        {'a', 0x1E, PlainCharIndex, "a"},
        {0x1B, 0x00, PlainCharIndex, "Alt-27 on the keypad"},
        {0xE0, 0x00, PlainCharIndex, "Alt-224 on the keypad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyIndexOf(c.ch, c.scan), c.index) << c.key;

    // Keys with the literal scan code type their character. Moving it from 0 to 1Eh makes Ctrl-A
    // plain and turns 1Bh with scan code 0 into 255 + 27 = 282.
    Settings.LiteralScanCode = 0x1E;
    EXPECT_EQ(KeyIndexOf(0x01, 0x1E), PlainCharIndex); // Ctrl-A types 01h
    EXPECT_EQ(KeyIndexOf(0x00, 0x1E), 30);             // extended keys are never literal
    EXPECT_EQ(KeyIndexOf(0x1B, 0x00), 282);            // no longer literal: a control character
}

} // namespace

namespace {

TEST(ReadKey, GreyCursorKeysReadLikeTheirKeypadTwinsOnTheEnhancedKeyboard)
{
    InitSettings();
    InitKeyReader();
    HeadlessBackend backend(20, 5);
    ActiveBackend = &backend;
    // The low byte is the character, the high byte the scan code. E0h with a scan code is a grey
    // cursor key and its character becomes 0; E0h with scan code 0 is left as typed.
    backend.keys = {0x47E0, 0x00E0, 0x47E0};
    EnhancedKeyboardInUse = 0x10;
    EXPECT_EQ(ReadKey(), 0x4700); // grey Home is Home
    EXPECT_EQ(ReadKey(), 0x00E0); // Alt-224 typed on the keypad stays a character
    // With the flag off the same key comes through unchanged.
    EnhancedKeyboardInUse = 0;
    EXPECT_EQ(ReadKey(), 0x47E0);
    EXPECT_FALSE(KeyAvailable());
    EXPECT_GT(backend.shows, 0); // going idle shows the screen
    // The backend is a local object, so the global pointer must not outlive it.
    ActiveBackend = nullptr;
}

} // namespace
