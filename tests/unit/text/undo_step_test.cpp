/*
 * Notes line inserts, deletions and replacements in an UndoStep, then checks how they group into
 * records and what old text those records give back. A step is opened with BeginStep before
 * changes are noted in it; results are read by index through RecordAt and entry by entry through
 * EntryReader. A replacement stores only the part that differs between the old and the new line,
 * so OldText needs the new line to rebuild the old one. The grouping tests pass an empty new line,
 * which leaves the whole old text in the entry; the size and rebuilding tests pass both texts.
 */
#include "base/settings.h"
#include "text/undo_step.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Note {
    char kind; // i(nserted), d(eleted), r(eplaced)
    int32_t line;
    std::string text = {}; // none for an insert
};

struct Expected {
    UndoRecordKind kind;
    int32_t line; // the first line the record names
    int32_t count;
};

// Opens the step and plays the notes into it in order. A failed ASSERT leaves only this function,
// and the calling test goes on.
void Make(UndoStep& step, const std::vector<Note>& notes)
{
    ASSERT_TRUE(BeginStep(step, StepStart{}, nullptr));
    for (const Note& note : notes) {
        const auto* text = reinterpret_cast<const uint8_t*>(note.text.data());
        const int length = int(note.text.size());
        // Any kind other than i or d is taken as a replacement. Its new text is empty, so no ends
        // are shared and the entry keeps the old line whole.
        const bool kept = note.kind == 'i' ? NoteInserted(step, note.line)
                          : note.kind == 'd'
                              ? NoteDeleted(step, note.line, text, length)
                              : NoteReplaced(step, note.line, text, length, nullptr, 0);
        ASSERT_TRUE(kept);
    }
}

// Each entry of a record, as its line and its text.
std::vector<std::pair<int32_t, std::string>> Entries(const UndoStep& step, int index)
{
    std::vector<std::pair<int32_t, std::string>> entries;
    EntryReader reader(step, RecordAt(step, index));
    UndoEntry entry;
    // The same entry is filled again on each turn, so its text is copied out, by length, before
    // the next call.
    while (reader.Next(entry))
        entries.push_back({entry.line, std::string(reinterpret_cast<const char*>(entry.text),
                                                   size_t(entry.length))});
    return entries;
}

TEST(UndoStep, ChangesOfNeighbouringLinesRunTogether)
{
    InitSettings();
    struct Case {
        const char* name;
        std::vector<Note> notes;
        std::vector<Expected> records;
    };
    // Deletes join when made at the same line, since the text below moves up: 4, 4, 4 is one
    // record of 3, but 4 then 3 is two. Replacements may skip lines but must keep one direction:
    // 1, 40, 900 is one record, while 1, 3, 2 splits before the 2. Deleting a line the step
    // inserted takes it off the insert: two inserts less one leave a count of 1, and one less one
    // leaves no record.
    const Case cases[] = {
        {"inserts one below the other", {{'i', 5}, {'i', 6}, {'i', 7}}, {{LinesInserted, 5, 3}}},
        {"inserts one above the other", {{'i', 5}, {'i', 5}}, {{LinesInserted, 5, 2}}},
        {"inserts apart", {{'i', 5}, {'i', 9}}, {{LinesInserted, 5, 1}, {LinesInserted, 9, 1}}},
        {"a new line deleted again", {{'i', 5}, {'i', 6}, {'d', 5, "x"}}, {{LinesInserted, 5, 1}}},
        {"every new line deleted again", {{'i', 5}, {'d', 5, "x"}}, {}},
        {"deletes at one place",
         {{'d', 4, "a"}, {'d', 4, "b"}, {'d', 4, "c"}},
         {{LinesDeleted, 4, 3}}},
        {"deletes going up",
         {{'d', 4, "a"}, {'d', 3, "b"}},
         {{LinesDeleted, 4, 1}, {LinesDeleted, 3, 1}}},
        {"replaces going down",
         {{'r', 1, "a"}, {'r', 2, "b"}, {'r', 3, "c"}},
         {{LinesReplaced, 1, 3}}},
        {"replaces going up",
         {{'r', 3, "a"}, {'r', 2, "b"}, {'r', 1, "c"}},
         {{LinesReplaced, 3, 3}}},
        {"replaces with gaps",
         {{'r', 1, "a"}, {'r', 40, "b"}, {'r', 900, "c"}},
         {{LinesReplaced, 1, 3}}},
        {"replaces turning back",
         {{'r', 1, "a"}, {'r', 3, "b"}, {'r', 2, "c"}},
         {{LinesReplaced, 1, 2}, {LinesReplaced, 2, 1}}},
        {"one line replaced again",
         {{'r', 2, "a"}, {'r', 2, "b"}, {'r', 2, "c"}},
         {{LinesReplaced, 2, 1}}},
        {"a new line replaced", {{'i', 2}, {'r', 2, "a"}}, {{LinesInserted, 2, 1}}},
        {"a replace between deletes",
         {{'d', 2, "a"}, {'r', 2, "b"}, {'d', 2, "c"}},
         {{LinesDeleted, 2, 1}, {LinesReplaced, 2, 1}, {LinesDeleted, 2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoStep step;
        Make(step, c.notes);
        // A wrong count ends the test here, before k can index past the expected records.
        ASSERT_EQ(RecordCount(step), int(c.records.size()));
        for (int k = 0; k < RecordCount(step); ++k) {
            const UndoRecord& record = RecordAt(step, k);
            EXPECT_EQ(record.kind, c.records[size_t(k)].kind) << k;
            EXPECT_EQ(record.count, c.records[size_t(k)].count) << k;
            // For replacements the line comes from the first entry noted: for 3, 2, 1 that is 3,
            // not the lowest line.
            const int32_t first =
                record.kind == LinesReplaced ? Entries(step, k).front().first : record.line;
            EXPECT_EQ(first, c.records[size_t(k)].line) << k;
        }
    }
}

TEST(UndoStep, EntriesReadBackWithTheLinesTheyName)
{
    InitSettings();
    UndoStep step;
    Make(step,
         {{'r', 10, "ten"}, {'r', 7, "seven"}, {'r', 2, ""}, {'d', 5, "five"}, {'d', 5, "six"}});
    ASSERT_EQ(RecordCount(step), 2);
    using E = std::vector<std::pair<int32_t, std::string>>;
    // An empty old line still gets its entry, with no text.
    EXPECT_EQ(Entries(step, 0), (E{{10, "ten"}, {7, "seven"}, {2, ""}}));
    EXPECT_EQ(Entries(step, 1), (E{{5, "five"}, {6, "six"}}));
}

// The old text of line L from its text now, by the last record's entry.
std::string OldTextOf(const UndoStep& step, const std::string& now)
{
    // Reads the first entry of the last record, so the step must hold at least one record.
    EntryReader reader(step, RecordAt(step, RecordCount(step) - 1));
    UndoEntry entry;
    // EXPECT, because an ASSERT returns no value and would not compile in a function that returns
    // a string.
    EXPECT_TRUE(reader.Next(entry));
    uint8_t old[MaxLineLength];
    const int length =
        OldText(entry, reinterpret_cast<const uint8_t*>(now.data()), int(now.size()), old);
    EXPECT_GE(length, 0);
    // A negative length has failed the check above; clamping it to 0 keeps the cast from turning
    // it into a huge size.
    return std::string(reinterpret_cast<const char*>(old), size_t(std::max(length, 0)));
}

bool Replace(UndoStep& step, int32_t line, const std::string& old, const std::string& now)
{
    return NoteReplaced(step, line, reinterpret_cast<const uint8_t*>(old.data()), int(old.size()),
                        reinterpret_cast<const uint8_t*>(now.data()), int(now.size()));
}

TEST(UndoStep, AReplacedLineKeepsOnlyWhatChangedBetweenTheEndsItShares)
{
    InitSettings();
    struct Case {
        const char* old;
        const char* now;
        size_t bytes; // of the entry: distance, two ends, length, the old middle
    };
    // The 4 is one byte for each of the four numbers. In the first case the lines share 16 bytes
    // in front and 6 behind, leaving "fox": 4 + 3 = 7. For "aaaa" to "aa" the shared ends may
    // total no more than the 2 bytes of the shorter line, so 2 old bytes remain.
    const Case cases[] = {
        {"the quick brown fox jumps", "the quick brown cat jumps", 4 + 3},
        {"abc", "abcdef", 4},     // text added at the end
        {"abcdef", "abc", 4 + 3}, // text cut at the end
        {"xabc", "abc", 4 + 1},   // at the start
        {"aaaa", "aa", 4 + 2},    // ends that would overlap share only once
        {"", "new", 4},           // an empty line filled
        {"old", "", 4 + 3},       // a line emptied
        {"same", "same", 4},      // nothing changed at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old + std::string(" -> ") + c.now);
        UndoStep step;
        ASSERT_TRUE(BeginStep(step, StepStart{}, nullptr));
        ASSERT_TRUE(Replace(step, 1, c.old, c.now));
        EXPECT_EQ(step.payload.size, c.bytes);
        EXPECT_EQ(OldTextOf(step, c.now), c.old);
    }
}

TEST(UndoStep, ALineReplacedTwiceKeepsTheTextFromBeforeBoth)
{
    InitSettings();
    UndoStep step;
    ASSERT_TRUE(BeginStep(step, StepStart{}, nullptr));
    ASSERT_TRUE(Replace(step, 4, "one fox and one fox", "one cat and one fox"));
    ASSERT_TRUE(Replace(step, 4, "one cat and one fox", "one cat and one cat"));
    EXPECT_EQ(RecordCount(step), 1);
    EXPECT_EQ(RecordAt(step, 0).count, 1);
    // The first entry alone, laid over the newest text, would give "one fox and one cat". The
    // entry must therefore span from the oldest text to the newest.
    EXPECT_EQ(OldTextOf(step, "one cat and one cat"), "one fox and one fox");
}

TEST(UndoStep, AMillionLinesWithAWordReplacedCostAFewBytesEach)
{
    InitSettings();
    UndoStep step;
    ASSERT_TRUE(BeginStep(step, StepStart{}, nullptr));
    const std::string old = "0000000 the quick brown fox jumps over the lazy dog 1000000";
    const std::string now = "0000000 the quick brown cat jumps over the lazy dog 1000000";
    for (int32_t line = 1; line <= 1000000; ++line)
        ASSERT_TRUE(Replace(step, line, old, now));
    EXPECT_EQ(RecordCount(step), 1);
    // Each line is 1 after the last, so its distance fits one byte: 4 bytes of numbers and the 3
    // of "fox" make 7.
    EXPECT_EQ(step.payload.size, 1000000u * 7);
}

TEST(UndoStep, ChangesOfEveryLengthOnLinesFarApartReadBackAsTheOldText)
{
    InitSettings();
    // Changed parts of each length a copy treats on its own, between ends
    // short and long, on lines near and far (their numbers one byte or more).
    const int middles[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 40};
    const int prefixes[] = {0, 3, 8, 130};
    const int suffixes[] = {0, 5, 140};
    struct Line {
        int32_t number;
        std::string old, now;
        int prefix, suffix, middle;
    };
    std::vector<Line> lines;
    int32_t number = 1;
    for (const int middle : middles) {
        for (const int prefix : prefixes) {
            for (const int suffix : suffixes) {
                std::string changed;
                for (int i = 0; i < middle; ++i)
                    changed += char('a' + i % 26);
                // The ends use P and S, the old middle small letters and the new middle "#". These
                // never match each other, so the shared ends stop exactly at the prefix and suffix
                // lengths asked for.
                const std::string start(size_t(prefix), 'P');
                const std::string end(size_t(suffix), 'S');
                lines.push_back(
                    {number, start + changed + end, start + "#" + end, prefix, suffix, middle});
                number += 1 + int32_t(lines.size()) * 3;
            }
        }
    }
    UndoStep step;
    ASSERT_TRUE(BeginStep(step, StepStart{}, nullptr));
    for (const Line& line : lines)
        ASSERT_TRUE(Replace(step, line.number, line.old, line.now));
    ASSERT_EQ(RecordCount(step), 1);
    EntryReader reader(step, RecordAt(step, 0));
    for (const Line& line : lines) {
        SCOPED_TRACE(line.old + " -> " + line.now);
        UndoEntry entry;
        ASSERT_TRUE(reader.Next(entry));
        EXPECT_EQ(entry.line, line.number);
        EXPECT_EQ(entry.prefix, line.prefix);
        EXPECT_EQ(entry.suffix, line.suffix);
        EXPECT_EQ(entry.length, line.middle);
        uint8_t old[MaxLineBytes];
        const int length = OldText(entry, reinterpret_cast<const uint8_t*>(line.now.data()),
                                   int(line.now.size()), old);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(old), size_t(std::max(length, 0))),
                  line.old);
    }
    // After the last entry the reader must report the end.
    UndoEntry past;
    EXPECT_FALSE(reader.Next(past));
}

// Appending must leave the second step's record pointing at its own text, although the first step
// already holds "gone".
TEST(UndoStep, AStepAppendedKeepsItsEntriesAfterTheFirstStepsOwn)
{
    InitSettings();
    UndoStep first;
    UndoStep later;
    Make(first, {{'d', 3, "gone"}});
    const uint8_t line[] = "edit";
    StepStart start{};
    start.lineDirty = true;
    start.lineLength = 4;
    ASSERT_TRUE(BeginStep(later, start, line));
    ASSERT_TRUE(NoteReplaced(later, 8, line, 4, nullptr, 0));
    ASSERT_TRUE(AppendStep(first, later));
    ASSERT_EQ(RecordCount(first), 2);
    using E = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(Entries(first, 0), (E{{3, "gone"}}));
    EXPECT_EQ(Entries(first, 1), (E{{8, "edit"}}));
    // The start line belongs to the later step and is still readable there after the append. Four
    // bytes are read, as given in lineLength.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(StartLineText(later)), 4), "edit");
}

} // namespace
