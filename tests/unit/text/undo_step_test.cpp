#include "base/settings.h"
#include "text/undo_step.h"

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

void Make(UndoStep& step, const std::vector<Note>& notes)
{
    ASSERT_TRUE(BeginStep(step, StepStart{}, nullptr));
    for (const Note& note : notes) {
        const auto* text = reinterpret_cast<const uint8_t*>(note.text.data());
        const int length = int(note.text.size());
        const bool kept = note.kind == 'i'   ? NoteInserted(step, note.line)
                          : note.kind == 'd' ? NoteDeleted(step, note.line, text, length)
                                             : NoteReplaced(step, note.line, text, length);
        ASSERT_TRUE(kept);
    }
}

// Each entry of a record, as its line and its text.
std::vector<std::pair<int32_t, std::string>> Entries(const UndoStep& step, int index)
{
    std::vector<std::pair<int32_t, std::string>> entries;
    EntryReader reader(step, RecordAt(step, index));
    const uint8_t* text;
    int length;
    while (reader.Next(text, length))
        entries.push_back({reader.line, std::string(reinterpret_cast<const char*>(text),
                                                    size_t(length))});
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
    const Case cases[] = {
        {"inserts one below the other", {{'i', 5}, {'i', 6}, {'i', 7}}, {{LinesInserted, 5, 3}}},
        {"inserts one above the other", {{'i', 5}, {'i', 5}}, {{LinesInserted, 5, 2}}},
        {"inserts apart", {{'i', 5}, {'i', 9}}, {{LinesInserted, 5, 1}, {LinesInserted, 9, 1}}},
        {"a new line deleted again", {{'i', 5}, {'i', 6}, {'d', 5, "x"}}, {{LinesInserted, 5, 1}}},
        {"every new line deleted again", {{'i', 5}, {'d', 5, "x"}}, {}},
        {"deletes at one place", {{'d', 4, "a"}, {'d', 4, "b"}, {'d', 4, "c"}},
         {{LinesDeleted, 4, 3}}},
        {"deletes going up", {{'d', 4, "a"}, {'d', 3, "b"}},
         {{LinesDeleted, 4, 1}, {LinesDeleted, 3, 1}}},
        {"replaces going down", {{'r', 1, "a"}, {'r', 2, "b"}, {'r', 3, "c"}},
         {{LinesReplaced, 1, 3}}},
        {"replaces going up", {{'r', 3, "a"}, {'r', 2, "b"}, {'r', 1, "c"}},
         {{LinesReplaced, 3, 3}}},
        {"replaces with gaps", {{'r', 1, "a"}, {'r', 40, "b"}, {'r', 900, "c"}},
         {{LinesReplaced, 1, 3}}},
        {"replaces turning back", {{'r', 1, "a"}, {'r', 3, "b"}, {'r', 2, "c"}},
         {{LinesReplaced, 1, 2}, {LinesReplaced, 2, 1}}},
        {"one line replaced again", {{'r', 2, "a"}, {'r', 2, "b"}, {'r', 2, "c"}},
         {{LinesReplaced, 2, 1}}},
        {"a new line replaced", {{'i', 2}, {'r', 2, "a"}}, {{LinesInserted, 2, 1}}},
        {"a replace between deletes", {{'d', 2, "a"}, {'r', 2, "b"}, {'d', 2, "c"}},
         {{LinesDeleted, 2, 1}, {LinesReplaced, 2, 1}, {LinesDeleted, 2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoStep step;
        Make(step, c.notes);
        ASSERT_EQ(RecordCount(step), int(c.records.size()));
        for (int k = 0; k < RecordCount(step); ++k) {
            const UndoRecord& record = RecordAt(step, k);
            EXPECT_EQ(record.kind, c.records[size_t(k)].kind) << k;
            EXPECT_EQ(record.count, c.records[size_t(k)].count) << k;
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
    Make(step, {{'r', 10, "ten"}, {'r', 7, "seven"}, {'r', 2, ""}, {'d', 5, "five"},
                {'d', 5, "six"}});
    ASSERT_EQ(RecordCount(step), 2);
    using E = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(Entries(step, 0), (E{{10, "ten"}, {7, "seven"}, {2, ""}}));
    EXPECT_EQ(Entries(step, 1), (E{{5, "five"}, {6, "six"}}));
}

TEST(UndoStep, AReplacedLineNextToTheLastCostsItsTextAndTwoBytes)
{
    InitSettings();
    UndoStep step;
    const std::string text(60, 'x');
    std::vector<Note> notes;
    for (int32_t line = 1; line <= 1000; ++line)
        notes.push_back({'r', line, text});
    Make(step, notes);
    EXPECT_EQ(RecordCount(step), 1);
    EXPECT_EQ(step.payload.size, 1000u * (60 + 2));
}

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
    ASSERT_TRUE(NoteReplaced(later, 8, line, 4));
    ASSERT_TRUE(AppendStep(first, later));
    ASSERT_EQ(RecordCount(first), 2);
    using E = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(Entries(first, 0), (E{{3, "gone"}}));
    EXPECT_EQ(Entries(first, 1), (E{{8, "edit"}}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(StartLineText(later)), 4), "edit");
}

} // namespace
