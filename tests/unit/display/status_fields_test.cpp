/*
 * Tests the scaling of numbers and the building of the status line in StatusBuffer from a
 * StatusFacts record. Each fixture test fills in the facts, calls UpdateStatusBuffer with a fill
 * character, and checks the buffer, the returned span or both. The buffer and StatusDirty are
 * globals, so a second call in a test depends on what the first one left: it rebuilds the whole
 * line, rewrites just the number fields or changes nothing.
 */
#include "base/redraw_flags.h"
#include "display/refresh.h"
#include "display/status_fields.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Status()
{
    return std::string(StatusBuffer, StatusBufferSize);
}

StatusFacts Plain()
{
    return StatusFacts{1, 1, true, false, false, false, false, false, 500, false, "/tmp/a.txt"};
}

struct StatusFieldsTest : testing::Test {
    void SetUp() override { InitRefresh(); }
};

} // namespace

TEST(WriteScaledNumber, ChangesUnitOnlyWhenTheDigitsDoNotFit)
{
    constexpr const char* Memory[] = {"k", "M", "G"};
    constexpr const char* Lines[] = {"", "k", "M"};
    // The value counts in the first unit of its list and is divided, rounding down, until digits
    // and unit fit the width. 100000 with its k would need 7 characters, so 100000 / 1024 gives
    // 97M; 2147483647 passes 2147483k, which has 8 characters, and ends as 2147M.
    struct Case {
        uint64_t value;
        int width;
        bool memory;
        const char* shown;
    } cases[] = {
        {0, 6, true, "0k----"},
        {99999, 6, true, "99999k"},
        {100000, 6, true, "97M---"},
        {102399999, 6, true, "99999M"},
        {102400000, 6, true, "97G---"},
        {1, 7, false, "1------"},
        {9999999, 7, false, "9999999"},
        {10000000, 7, false, "10000k-"},
        {2147483647, 7, false, "2147M--"},
        {512, 3, false, "512"},
    };
    for (const Case& c : cases) {
        char field[8] = {};
        if (c.memory)
            WriteScaledNumber(field, c.width, c.value, 1024, Memory, '-');
        else
            WriteScaledNumber(field, c.width, c.value, 1000, Lines, '-');
        EXPECT_EQ(std::string(field, size_t(c.width)), c.shown) << c.value;
    }
}

TEST_F(StatusFieldsTest, RebuildWritesEveryFieldAtItsOffset)
{
    // The text before the name takes 34 positions, so 46 of these 60 characters are expected,
    // which brings the line to 80.
    std::string name(60, 'n');
    name.replace(0, 6, "/long/");
    StatusFacts facts{1234567, 512, true, true, true, true, false, true, 99999, true, name.c_str()};
    StatusSpan span = UpdateStatusBuffer(facts, ' ');
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.end, StatusBufferSize);
    EXPECT_FALSE(StatusDirty);
    std::string expected = "L 1234567 C 512   IAWRB  99999k  *" + name.substr(0, 46);
    expected.resize(StatusBufferSize, ' ');
    EXPECT_EQ(Status(), expected);
}

TEST_F(StatusFieldsTest, FillCharacterHoldsEveryUnwrittenPosition)
{
    StatusFacts facts = Plain();
    facts.insertMode = false;
    UpdateStatusBuffer(facts, '.');
    // With insert mode off the flag's position keeps the dot, but the mark of an unmodified file
    // is written as a real blank, hence the space before the name.
    std::string expected = "L 1.......C 1............500k.... /tmp/a.txt";
    expected.resize(StatusBufferSize, '.');
    EXPECT_EQ(Status(), expected);
}

TEST_F(StatusFieldsTest, PausedMacroWinsOverRecording)
{
    StatusFacts facts = Plain();
    facts.recording = facts.paused = true;
    UpdateStatusBuffer(facts, ' ');
    EXPECT_EQ(StatusBuffer[MacroFlagOffset], 'P');
}

TEST_F(StatusFieldsTest, OnlyChangedNumberFieldsAreRedrawn)
{
    StatusFacts facts = Plain();
    UpdateStatusBuffer(facts, ' ');
    struct Step {
        int32_t line;
        int column;
        int first, end;
        const char* head;
    } steps[] = {
        {1, 1, 0, 0, "L 1       C 1   "},
        {1, 40, 12, 16, "L 1       C 40  "},
        {20000, 40, 2, 10, "L 20000   C 40  "},
        {3, 7, 2, 16, "L 3       C 7   "},
    };
    for (const Step& s : steps) {
        facts.line = s.line;
        facts.column = s.column;
        StatusSpan span = UpdateStatusBuffer(facts, ' ');
        EXPECT_EQ(span.first, s.first) << s.head;
        EXPECT_EQ(span.end, s.end) << s.head;
        EXPECT_EQ(Status().substr(0, 16), s.head);
    }
}

TEST_F(StatusFieldsTest, ModifiedMarkOrFreeMemoryChangeRebuildsTheLine)
{
    StatusFacts facts = Plain();
    UpdateStatusBuffer(facts, ' ');
    facts.insertMode = false; // not a rebuild reason of its own
    EXPECT_EQ(UpdateStatusBuffer(facts, ' ').end, 0);
    EXPECT_EQ(StatusBuffer[InsertFlagOffset], 'I');

    facts.modified = true;
    EXPECT_EQ(UpdateStatusBuffer(facts, ' ').end, StatusBufferSize);
    EXPECT_EQ(StatusBuffer[ModifiedMarkOffset], '*');
    EXPECT_EQ(StatusBuffer[InsertFlagOffset], ' ');

    facts.freeKb = 499;
    EXPECT_EQ(UpdateStatusBuffer(facts, ' ').end, StatusBufferSize);
    EXPECT_EQ(Status().substr(FreeMemoryOffset, 6), "499k  ");
    EXPECT_EQ(UpdateStatusBuffer(facts, ' ').end, 0);
}

TEST_F(StatusFieldsTest, RaisedStatusDirtyRebuildsTheLine)
{
    StatusFacts facts = Plain();
    UpdateStatusBuffer(facts, ' ');
    StatusDirty = true;
    StatusSpan span = UpdateStatusBuffer(facts, ' ');
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.end, StatusBufferSize);
    EXPECT_EQ(Status().substr(0, 16), "L 1       C 1   ");
}
