/*
 * Follows a macro from recording to playback through the globals these steps share. RecordBuffer
 * holds the one recording in progress or just finished, StoreRecording copies it into MacroTable,
 * FindMacro looks a key up there before the built-in macros, and StartPlayback makes GetCommand
 * take commands from code instead of keys. A record is a length word, a key index word and the
 * code, one byte a command, with InsertChar (40) followed by its character. An FFh follows the
 * last record in the table.
 */
#include "base/loop_state.h"
#include "input/macro_playback.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "macro/macro_commands.h"
#include "screen_fixture.h"
#include "ui/questions.h"

#include <vector>

namespace {

using MacroRecordTest = ScreenFixture;

std::vector<uint8_t> RecordedCode()
{
    // The length word counts code bytes alone, so the header is skipped by hand.
    const uint8_t* code = RecordBuffer + MacroHeaderSize;
    return {code, code + RecordLength(RecordBuffer)};
}

// Fills RecordBuffer with a finished recording of key.
void Recorded(KeyIndex key, const std::vector<uint8_t>& code)
{
    StartRecordingFor(key);
    ASSERT_TRUE(RecordCode(code.data(), code.size()));
}

std::vector<uint8_t> UserMacroOf(KeyIndex key)
{
    const uint8_t* record = nullptr;
    // A built-in macro for the key also gives an empty result here, so a non-empty one proves a
    // user macro was stored.
    if (FindMacro(key, record) != UserMacro)
        return {};
    return {record + MacroHeaderSize, record + MacroHeaderSize + RecordLength(record)};
}

TEST_F(MacroRecordTest, PrefixSequencesAreRecordedAsTheirCommands)
{
    // Alt-1 and Enter answer the question which key gets the macro; Enter alone, as in the next
    // tests, means the scrap. The x is typed after the second Ctrl-M has ended the recording and
    // so is not in the code.
    Keys("<Ctrl-M><Alt-1><Enter><Ctrl-K>b<Down><Ctrl-K>k<Ctrl-M>x");
    while (!backend.keys.empty())
        GetCommand(CommandMode);
    EXPECT_FALSE(MacroRecording);
    EXPECT_EQ(KeyMap[120], CommandId::PlayMacro) << "Alt-1 no longer changes case";
    // Five keys became three bytes: Ctrl-K b is MarkBegin (55), Down is 3 and Ctrl-K k is MarkEnd
    // (56).
    EXPECT_EQ(UserMacroOf(120), (std::vector<uint8_t>{55, 3, 56}));
    // The stored record: length 3, KeyIndex 120, the code.
    EXPECT_EQ(std::vector<uint8_t>(MacroTable, MacroTable + 8),
              (std::vector<uint8_t>{3, 0, 120, 0, 55, 3, 56, 0xFF}));
    // Four header bytes and three of code; the closing FFh does not count as used.
    EXPECT_EQ(MacroTableFree, MacroTableSize - 7);
}

TEST_F(MacroRecordTest, TypedLettersAreRecordedWithTheirCharacters)
{
    Keys("<Ctrl-M><Enter>ab<Ctrl-M>x");
    while (!backend.keys.empty())
        GetCommand(CommandMode);
    EXPECT_EQ(RecordedCode(), (std::vector<uint8_t>{40, 'a', 40, 'b'}));
    EXPECT_EQ(RecordKey(RecordBuffer), ScrapKey);
    EXPECT_EQ(MacroTableFree, MacroTableSize) << "the scrap is not stored in the table";
}

TEST_F(MacroRecordTest, APlayedMacroGoesIntoTheRecordingAsItsCode)
{
    // Alt-C is recorded as the two commands it stands for, not as a PlayMacro that would depend on
    // the key keeping its macro.
    Keys("<Ctrl-M><Enter><Alt-C><Ctrl-M>x");
    while (!backend.keys.empty())
        GetCommand(CommandMode);
    // Alt-C's built-in code is fetched while the recording stops at Ctrl-M.
    EXPECT_EQ(RecordedCode(), (std::vector<uint8_t>{49, 64}));
}

TEST_F(MacroRecordTest, ACommandThatNoLongerFitsIsDroppedWhole)
{
    // Queued ahead for the message box that opens when the recording overflows.
    Keys("<Esc>");
    StartRecordingFor(ScrapKey);
    MacroRecording = true;
    // One byte is left free, while InsertChar needs two. Writing just the first would make
    // playback take whatever follows as the character.
    std::vector<uint8_t> code(RecordCodeCapacity - 1, uint8_t(CommandId::CursorRight));
    ASSERT_TRUE(RecordCode(code.data(), code.size()));
    EXPECT_FALSE(RecordCommand(CommandId::InsertChar, 'x'));
    EXPECT_FALSE(MacroRecording);
    EXPECT_EQ(RecordLength(RecordBuffer), RecordCodeCapacity - 1)
        << "no InsertChar without its character";
}

// A macro played during a recording goes in whole only while the recording
// stays below 500 bytes; otherwise "Macro too long" stops the recording, and
// the macro is neither copied nor played.
TEST_F(MacroRecordTest, APlayedMacroThatWouldReach500BytesStopsTheRecording)
{
    struct Case {
        size_t before; // bytes recorded before Alt-C's two
        bool copied;
    };
    // 497 + 2 = 499 stays below the limit, 498 + 2 = 500 reaches it.
    for (const Case& c : {Case{497, true}, Case{498, false}}) {
        SCOPED_TRACE(c.before);
        // When the macro is copied, its first command is returned and Esc and x stay unread, so
        // they are removed before the next case.
        backend.keys.clear();
        StartRecordingFor(ScrapKey);
        MacroRecording = true;
        std::vector<uint8_t> code(c.before, uint8_t(CommandId::CursorRight));
        ASSERT_TRUE(RecordCode(code.data(), code.size()));
        Keys("<Alt-C><Esc>x");
        const CommandId command = GetCommand(CommandMode);
        EXPECT_EQ(MacroRecording, c.copied);
        EXPECT_EQ(MacroPlaying, c.copied);
        EXPECT_EQ(RecordLength(RecordBuffer), c.before + (c.copied ? 2 : 0));
        // On refusal Esc closes the message box and the x typed after it is the next command.
        EXPECT_EQ(command, c.copied ? CommandId::CopyBlock : CommandId::InsertChar);
        StopMacroPlayback();
        MacroRecording = false;
    }
}

TEST_F(MacroRecordTest, SkipNextRecordSkipsAWholeCommand)
{
    StartRecordingFor(ScrapKey);
    // The flag is used up by one command, and the skipped one still counts as success. The x must
    // go with its InsertChar, or it would be recorded as a command of its own.
    SkipNextRecord = true;
    EXPECT_TRUE(RecordCommand(CommandId::InsertChar, 'x'));
    EXPECT_TRUE(RecordCommand(CommandId::CursorUp, 0));
    EXPECT_EQ(RecordedCode(), (std::vector<uint8_t>{6}));
}

TEST_F(MacroRecordTest, ReassigningAKeyFreesItsOldMacroFirst)
{
    Recorded(120, {1, 2, 3});
    ASSERT_EQ(StoreRecording(), 1);
    Recorded(121, {4});
    ASSERT_EQ(StoreRecording(), 1);
    Recorded(120, {5, 6});
    ASSERT_EQ(StoreRecording(), 1);
    // Freeing the old record of 120 moves that of 121 to the front, and the new one goes behind
    // it: 5 + 6 = 11 bytes used.
    EXPECT_EQ(std::vector<uint8_t>(MacroTable, MacroTable + 12),
              (std::vector<uint8_t>{1, 0, 121, 0, 4, 2, 0, 120, 0, 5, 6, 0xFF}));
    EXPECT_EQ(MacroTableFree, MacroTableSize - 11);
}

TEST_F(MacroRecordTest, ATableWithTwoBytesLeftIsFull)
{
    // 2046 bytes in use: four records of 500 code bytes and one of 26.
    std::vector<uint8_t> code(RecordCodeCapacity, 3);
    for (KeyIndex key : {120, 121, 122, 123}) {
        Recorded(key, code);
        ASSERT_EQ(StoreRecording(), 1);
    }
    Recorded(124, std::vector<uint8_t>(26, 3));
    ASSERT_EQ(StoreRecording(), 1);
    ASSERT_EQ(MacroTableFree, MacroTableReserve);
    Keys("<Esc>");
    // Even a recording without code needs four header bytes, more than the two that are left.
    Recorded(125, {});
    EXPECT_EQ(StoreRecording(), 0) << "Macro table full";
    EXPECT_EQ(MacroTable[MacroTableSize - 1], 0xFF);
    EXPECT_EQ(MacroTable[MacroTableSize - 2], 0xFF);
}

TEST_F(MacroRecordTest, AUserMacroWinsOverTheBuiltinOne)
{
    const uint8_t* record = nullptr;
    // The built-in record has the same layout as a user's, so callers read both alike.
    ASSERT_EQ(FindMacro(33, record), BuiltinMacro);
    EXPECT_EQ(std::vector<uint8_t>(record, record + 7),
              (std::vector<uint8_t>{3, 0, 33, 0, 120, 40, 'f'}));
    Recorded(33, {9});
    ASSERT_EQ(StoreRecording(), 1);
    EXPECT_EQ(FindMacro(33, record), UserMacro);
    EXPECT_EQ(FindMacro(200, record), NoMacro);
}

TEST_F(MacroRecordTest, ARecordReachingPastItsTableIsNotFound)
{
    // The header claims 9 code bytes, so the record would end at 4 + 9 = 13 in a table of 8.
    uint8_t table[8] = {9, 0, 120, 0, 1, 2, 3, 4};
    EXPECT_EQ(FindRecord(table, sizeof table, 120), nullptr);
}

TEST_F(MacroRecordTest, AShortScrapImageKeepsOnlyTheCodeItHolds)
{
    // The length word says 01F4h = 500, but two bytes follow the header, and the length is cut to
    // 2. An image of 3 bytes has no whole header and gives an empty scrap.
    const uint8_t image[] = {0xF4, 0x01, 0xFF, 0x7F, 40, 'x'};
    TakeScrapImage(image, sizeof image);
    EXPECT_EQ(RecordedCode(), (std::vector<uint8_t>{40, 'x'}));
    TakeScrapImage(image, 3);
    EXPECT_EQ(RecordLength(RecordBuffer), 0);
}

TEST_F(MacroRecordTest, ExecuteScrapWithAnEmptyScrapPlaysNothing)
{
    EXPECT_EQ(ExecuteScrap(), 0);
    EXPECT_FALSE(MacroPlaying);
    // The start event is noted even though nothing gets played.
    EXPECT_EQ(MacroStartEvent.command, CommandId::ExecuteScrap);
}

// One row for a jump command: lastResult is put into LastResult before the call, as the
// conditional jumps decide by it.
struct JumpCase {
    const char* name;
    int16_t (*jump)();
    int16_t lastResult;
    int32_t position; // after the jump; -1: playback stopped
};

TEST_F(MacroRecordTest, JumpsMoveByTheirOffsetOrSkipIt)
{
    // 0: CursorRight, 1: the jump, 2-3: its offset of -2, 4: CursorUp.
    const uint8_t code[] = {5, 156, 0xFE, 0xFF, 6};
    const JumpCase cases[] = {
        {"failed jumps on 0", JumpIfFailed, 0, 0}, {"failed skips on 1", JumpIfFailed, 1, 4},
        {"done jumps on 1", JumpIfDone, 1, 0},     {"done skips on 0", JumpIfDone, 0, 4},
        {"jump always jumps", Jump, 0, 0},
    };
    for (const JumpCase& c : cases) {
        ASSERT_TRUE(StartPlayback(code, sizeof code));
        // Position 2 is where playback stands once the jump's own byte has been read. The offset
        // counts from there: 2 - 2 = 0 when it jumps, 2 + 2 = 4 when it steps over the offset.
        MacroPlayPos = 2;
        LastResult = c.lastResult;
        // Jumps hand the last result on unchanged, so a second conditional jump can test it too.
        EXPECT_EQ(c.jump(), c.lastResult) << c.name;
        EXPECT_TRUE(MacroPlaying) << c.name;
        EXPECT_EQ(MacroPlayPos, c.position) << c.name;
    }
}

TEST_F(MacroRecordTest, AJumpOutOfTheCodeStopsPlayback)
{
    // From position 1 the first offset is FFF0h = -16 and leads before the code, the second lacks
    // its high byte, and the third leads to 1 + 3 = 4, past the 3 bytes.
    const uint8_t before[] = {158, 0xF0, 0xFF};
    const uint8_t cutOff[] = {158, 0x01};
    const uint8_t past[] = {158, 0x03, 0x00};
    for (const auto& code :
         {std::vector<uint8_t>(before, before + 3), std::vector<uint8_t>(cutOff, cutOff + 2),
          std::vector<uint8_t>(past, past + 3)}) {
        ASSERT_TRUE(StartPlayback(code.data(), code.size()));
        MacroPlayPos = 1;
        Jump();
        EXPECT_FALSE(MacroPlaying) << code.size();
    }
}

TEST_F(MacroRecordTest, JumpsArePassedOverOutsideCommandMode)
{
    // If it were carried out, this jump would go to 1 - 3 = -2 and end playback before the z. A
    // prompt steps over the command and its offset instead.
    const uint8_t code[] = {158, 0xFD, 0xFF, 40, 'z'};
    ASSERT_TRUE(StartPlayback(code, sizeof code));
    EXPECT_EQ(GetCommand(PromptMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'z');
    EXPECT_TRUE(MacroJustEnded);
    EXPECT_FALSE(MacroPlaying);
}

TEST_F(MacroRecordTest, EscInAPauseStopsPlaybackAndRecording)
{
    const uint8_t code[] = {148, 40, 'a'};
    ASSERT_TRUE(StartPlayback(code, sizeof code));
    MacroRecording = true;
    Keys("b<Esc>");
    ASSERT_EQ(GetCommand(CommandMode), CommandId::MacroPause);
    // GetCommand merely returns the command; the test calls it as the main loop would, and that
    // starts the pause.
    ASSERT_EQ(MacroPause(), 1);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar) << "the user types";
    EXPECT_EQ(CurrentEvent.ch, 'b');
    // Esc is still first in the queue. The next call takes it, ends playback and recording, and
    // goes on to c, so the macro's own a is not played.
    Keys("c");
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'c') << "Esc was consumed";
    EXPECT_FALSE(MacroPlaying);
    EXPECT_FALSE(MacroRecording);
    EXPECT_FALSE(MacroPaused);
}

} // namespace
