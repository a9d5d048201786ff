/*
 * Runs the save, quit and all-files commands with scripted answers and checks their result, the
 * files still open, the questions asked and the bytes on disk. A result of 1 means that the
 * command went through, 0 that an answer or a failed save stopped it. QuitCommands begins with
 * four open files, LastFileQuit looks at where the editor goes once none is left, and
 * ChangedOnDisk alters a file between the edit and the save. backend.seen gathers the watched
 * questions, so it is cleared where earlier ones would be counted too.
 */
#include "file_commands_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class QuitCommands : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        // Each file holds its own first letter, so the bytes on disk tell whose text was written.
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            WriteFile(dir / name, std::string(1, name[0]) + "\n");
        ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt", "d.txt"}), 0);
    }
};

TEST_F(QuitCommands, ExitWithNothingChangedEndsAtOnce)
{
    EXPECT_EQ(Run(CommandId::Exit), 1);
    EXPECT_EQ(FileCount, 0);
    EXPECT_TRUE(backend.seen.empty());
    EXPECT_EQ(backend.escapesAfterScript, 0);
    EXPECT_FALSE(BackToStartScreen);
}

TEST_F(QuitCommands, ExitAsksOnlyAboutTheChangedFile)
{
    struct Case {
        const char* answer;
        const char* bOnDisk;
    };
    const Case cases[] = {{"n", "b\n"}, {"y", "*\n"}};
    for (const Case& c : cases) {
        // Written before Visit makes b.txt current, so both rounds edit the text "b".
        WriteFile(dir / "b.txt", "b\n");
        // Exit closed every file in the round before, so the second case has to open them again.
        if (FileCount == 0) {
            ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt", "d.txt"}), 0);
        }
        Visit("b.txt");
        Change();
        // Exit starts from an unchanged file, so the question about b.txt must come up on the way
        // through the others.
        Visit("a.txt");
        backend.seen.clear();
        EXPECT_EQ(Run(CommandId::Exit, c.answer), 1) << c.answer;
        EXPECT_EQ(backend.seen, (Texts{"Save changes?"})) << c.answer;
        EXPECT_EQ(FileCount, 0);
        EXPECT_FALSE(AllFilesRunning);
        EXPECT_FALSE(BackToStartScreen); // the all-files commands end the editor
        EXPECT_EQ(ReadFile(dir / "b.txt"), c.bOnDisk) << c.answer;
        EXPECT_EQ(backend.escapesAfterScript, 0);
    }
}

TEST_F(QuitCommands, QuitAllAnsweredNoAtTheSecondChangedFileLeavesTheRestOpen)
{
    // Each quit makes the file before it current: a, d, c, b.
    Visit("d.txt");
    Change();
    Visit("c.txt");
    Change();
    Visit("a.txt");
    // a.txt goes without a question, "y" gives up the change in d.txt, and "n" stops at c.txt.
    // That leaves c.txt and b.txt, two files.
    EXPECT_EQ(Run(CommandId::QuitAll, "yn"), 0);
    EXPECT_EQ(backend.seen, (Texts{"Lose changes?", "Lose changes?"}));
    EXPECT_EQ(FileCount, 2);
    EXPECT_EQ(Current(), "c.txt");
    EXPECT_TRUE(CurrentBuffer.Modified);
    EXPECT_FALSE(AllFilesRunning);
    // The "y" agreed to lose the change, so nothing was written before d.txt was closed.
    EXPECT_EQ(ReadFile(dir / "d.txt"), "d\n");
    // With two files left, one step from c.txt shows which the other is.
    StepFile(false);
    EXPECT_EQ(Current(), "b.txt");
}

TEST_F(QuitCommands, FilesNeverShownAreQuitUnread)
{
    // b, c and d were never current: an all-files command does not read them.
    std::remove((dir / "c.txt").c_str()); // reading it now would fail
    EXPECT_EQ(Run(CommandId::GlobalFile), 1);
    EXPECT_EQ(FileCount, 0);
    EXPECT_TRUE(backend.boxes.empty());
}

TEST_F(QuitCommands, GlobalFileSavesWhatChangedAndQuitsEverything)
{
    Visit("c.txt");
    Change("C");
    EXPECT_EQ(Run(CommandId::GlobalFile), 1);
    EXPECT_EQ(FileCount, 0);
    // Unlike Exit, this command saves a changed file without asking.
    EXPECT_TRUE(backend.seen.empty());
    EXPECT_EQ(ReadFile(dir / "c.txt"), "C\n");
}

TEST_F(QuitCommands, CloseFileAnswers)
{
    struct Case {
        const char* keys;
        bool readOnly;
        int result;
        int filesLeft;
        const char* onDisk;
    };
    // The order matters: the first three cases leave a.txt open and changed for the next one, and
    // the last two close it. The "n" case leaves "a" on disk, which the "y" case then opens and
    // changes.
    const Case cases[] = {
        {"c", false, 0, 4, "a\n"},                                // Cancel: nothing happens
        {"<Esc>", false, 0, 4, "a\n"},                            // Esc is Cancel
        {"y<Esc>", true, 0, 4, "a\n"},                            // the save fails: the file stays
        {"n", false, 1, 3, "a\n"},     {"y", false, 1, 3, "*\n"}, // a.txt opened again first
    };
    for (const Case& c : cases) {
        if (Current() != "a.txt") {
            ASSERT_EQ(Open({"a.txt"}), 0);
        }
        if (!CurrentBuffer.Modified) {
            Change();
        }
        // Set in the buffer while the file on disk stays writable, so the refusal comes from this
        // attribute. It is set back to 0 as well, because the next case goes on with the same
        // buffer.
        CurrentBuffer.FileAttributes = c.readOnly ? ReadOnlyAttribute : 0;
        backend.boxes.clear();
        EXPECT_EQ(Run(CommandId::CloseFile, c.keys), c.result) << c.keys;
        EXPECT_EQ(FileCount, c.filesLeft) << c.keys;
        EXPECT_EQ(ReadFile(dir / "a.txt"), c.onDisk) << c.keys;
        // The refused save shows one box, which the Esc after "y" closes.
        EXPECT_EQ(backend.boxes.size(), c.readOnly ? 1u : 0u) << c.keys;
        EXPECT_EQ(backend.escapesAfterScript, 0) << c.keys;
    }
}

TEST_F(QuitCommands, FileCloseSavesEvenAnUnchangedFile)
{
    WriteFile(dir / "a.txt", "changed behind the editor's back\n");
    // The change is noticed, and the user lets the save go over it.
    EXPECT_EQ(Run(CommandId::FileClose, "y"), 1);
    // The buffer still held "a" and was unmodified, yet it was written over the other text.
    EXPECT_EQ(ReadFile(dir / "a.txt"), "a\n");
    EXPECT_EQ(FileCount, 3);
}

TEST_F(QuitCommands, GlobalSaveStopsAtAReadOnlyFile)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        Visit(name);
        Change();
    }
    // The mode changes only after b.txt was visited and edited, so the refusal has to come from
    // how the file stands when it is saved.
    chmod((dir / "b.txt").c_str(), 0444);
    Visit("a.txt");
    EXPECT_EQ(Run(CommandId::GlobalSave), 0);
    EXPECT_EQ(backend.boxes, (Texts{"Can't save READONLY files"}));
    EXPECT_EQ(ReadFile(dir / "a.txt"), "*\n");
    EXPECT_EQ(ReadFile(dir / "b.txt"), "b\n");
    // The walk goes a, b, c and stops at b.txt, so a.txt is already saved and the change in c.txt
    // stays in the editor.
    EXPECT_EQ(ReadFile(dir / "c.txt"), "c\n");
    EXPECT_EQ(FileCount, 4);
    EXPECT_FALSE(AllFilesRunning);
}

TEST_F(QuitCommands, GlobalSaveGoesRoundToWhereItStarted)
{
    // The changed file lies beyond the starting one: the walk has to pass c.txt to reach d.txt and
    // then come round past a.txt to b.txt.
    Visit("d.txt");
    Change();
    Visit("b.txt");
    EXPECT_EQ(Run(CommandId::GlobalSave), 1);
    EXPECT_EQ(ReadFile(dir / "d.txt"), "*\n");
    EXPECT_EQ(Current(), "b.txt");
    EXPECT_EQ(FileCount, 4);
}

// Opens no files in its set-up, so that each test can make its one file the last.
class LastFileQuit : public FileCommandFixture {};

TEST_F(LastFileQuit, OnlyAQuitOfTheLastFileLeadsToTheStartScreen)
{
    struct Case {
        CommandId command;
        bool promptAfterLastQuit;
        bool backToStart;
    };
    // Quitting the single file leads to the start screen only with the setting on. The all-files
    // commands end the editor even then.
    const Case cases[] = {
        {CommandId::QuitFile, true, true},    {CommandId::CloseFile, true, true},
        {CommandId::QuitNow, true, true},     {CommandId::QuitFile, false, false},
        {CommandId::Exit, true, false},       {CommandId::QuitAll, true, false},
        {CommandId::GlobalFile, true, false},
    };
    WriteFile(dir / "only.txt", "x\n");
    for (const Case& c : cases) {
        // A fresh editor each time: Exit may leave the buffers to shut-down.
        TearDown();
        // The framework has run SetUp before the first case and runs TearDown after the last, so
        // this order keeps the calls in pairs.
        SetUp();
        ASSERT_EQ(Open({"only.txt"}), 0);
        Settings.PromptAfterLastQuit = c.promptAfterLastQuit;
        // A global that an earlier case sets to true; cleared so that each case shows its own
        // effect.
        BackToStartScreen = false;
        EXPECT_EQ(Run(c.command), 1) << int(c.command);
        EXPECT_EQ(FileCount, 0);
        EXPECT_EQ(BackToStartScreen, c.backToStart) << int(c.command);
    }
}

TEST_F(LastFileQuit, CloseAndLoadOpensTheNextFileAndStaysInTheEditor)
{
    WriteFile(dir / "only.txt", "x\n");
    WriteFile(dir / "next.txt", "y\n");
    ASSERT_EQ(Open({"only.txt"}), 0);
    // only.txt is unchanged, so no question comes first and all the keys go to the prompt for the
    // name.
    EXPECT_EQ(Run(CommandId::CloseAndLoad, "next.txt<Enter>"), 1);
    EXPECT_EQ(Current(), "next.txt");
    EXPECT_EQ(FileCount, 1);
    // The quit of the last file no longer sends the editor to the start
    // screen once a file is open again.
    EXPECT_FALSE(BackToStartScreen);
}

// What another program may do to a file while the editor holds it.
void RewriteInPlace(const std::string& path)
{
    // The file stays the same one on disk, but its text and length change.
    WriteFile(path, "another program's text\n");
}
void ReplaceByRename(const std::string& path)
{
    // The new file has the same text and length as the old, so comparing those would not notice
    // the exchange.
    WriteFile(path + ".new", "a\n");
    rename((path + ".new").c_str(), path.c_str());
}
void TouchOnly(const std::string& path)
{
    // The first entry is the access time and the second the modification time. Text and file stay
    // the same, so the time alone must give the change away.
    timespec times[2] = {{1000000000, 5}, {1000000000, 5}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}
void Delete(const std::string& path)
{
    // With the file gone there is nothing to write over, so the save is expected to make it again
    // without asking.
    unlink(path.c_str());
}
// The control case: with no outside change, the save must not ask.
void LeaveAlone(const std::string&) {}

class ChangedOnDisk : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        // Set after the base set-up, so that this question is the one the tests find in
        // backend.seen.
        backend.watchFor = {"File changed on disk. Overwrite?"};
    }
    // Opens `name` holding "a", and types "*" over it in the editor.
    void OpenChanged(const std::string& name)
    {
        WriteFile(dir / name, "a\n");
        ASSERT_EQ(Open({name}), 0);
        Change();
    }
};

TEST_F(ChangedOnDisk, ASaveAsksBeforeWritingOverAnotherProgramsChange)
{
    const struct {
        const char* name;
        void (*change)(const std::string&);
        const char* answer;
        bool asked;
        int16_t result;
        const char* onDisk; // nullptr: as the other program left it
    } cases[] = {
        {"rewritten-no", RewriteInPlace, "n", true, 0, nullptr},
        {"rewritten-yes", RewriteInPlace, "y", true, 1, "*\n"},
        {"renamed-over", ReplaceByRename, "n", true, 0, nullptr},
        {"touched", TouchOnly, "<Esc>", true, 0, nullptr},
        {"deleted", Delete, "", false, 1, "*\n"},
        {"unchanged", LeaveAlone, "", false, 1, "*\n"},
    };
    for (const auto& c : cases) {
        // Each case uses a name of its own, because a refused save leaves its file open and
        // modified while the next case runs.
        OpenChanged(c.name);
        c.change(dir / c.name);
        // Read before the command runs, as the text that a refused save must leave in place.
        const std::string left = ReadFile(dir / c.name);
        backend.seen.clear();
        EXPECT_EQ(Run(CommandId::SaveFile, c.answer), c.result) << c.name;
        EXPECT_EQ(!backend.seen.empty(), c.asked) << c.name;
        EXPECT_EQ(ReadFile(dir / c.name), c.onDisk ? c.onDisk : left) << c.name;
        // The buffer counts as modified exactly when the save was refused, so the edit can still
        // be saved later.
        EXPECT_EQ(CurrentBuffer.Modified, c.result == 0) << c.name;
        EXPECT_EQ(backend.escapesAfterScript, 0) << c.name;
    }
}

TEST_F(ChangedOnDisk, WhatWasSavedIsTheNewStartingPoint)
{
    OpenChanged("a.txt");
    ASSERT_EQ(Run(CommandId::SaveFile), 1);
    // The cursor stands after the first `*`, so the second one is added and the file ends as "**".
    Change();
    ASSERT_EQ(Run(CommandId::SaveFile), 1);
    // Two saves in a row ask nothing: the first one's own write must not be taken for another
    // program's change.
    EXPECT_TRUE(backend.seen.empty());
    EXPECT_EQ(ReadFile(dir / "a.txt"), "**\n");
    RewriteInPlace(dir / "a.txt");
    Change();
    EXPECT_EQ(Run(CommandId::SaveFile, "n"), 0);
    EXPECT_EQ(backend.seen, (Texts{"File changed on disk. Overwrite?"}));
}

TEST_F(ChangedOnDisk, ANewFileThatAnotherProgramMadeMeanwhileIsAskedAbout)
{
    ASSERT_EQ(Open({"brand.txt"}), 0);
    // Nothing was on disk at the opening, so there is no earlier state to compare; that a file
    // exists at all by the time of the save is the change.
    ASSERT_TRUE(CurrentBuffer.NewFile);
    Change();
    WriteFile(dir / "brand.txt", "theirs\n");
    EXPECT_EQ(Run(CommandId::SaveFile, "n"), 0);
    EXPECT_EQ(backend.seen, (Texts{"File changed on disk. Overwrite?"}));
    EXPECT_EQ(ReadFile(dir / "brand.txt"), "theirs\n");
}

TEST_F(ChangedOnDisk, GlobalSaveAsksForEachFile)
{
    OpenChanged("a.txt");
    OpenChanged("b.txt");
    RewriteInPlace(dir / "a.txt");
    RewriteInPlace(dir / "b.txt");
    // One answer for each file: the first "y" does not cover the second file.
    EXPECT_EQ(Run(CommandId::GlobalSave, "yy"), 1);
    EXPECT_EQ(backend.seen.size(), 2u);
    EXPECT_EQ(ReadFile(dir / "a.txt"), "*\n");
    EXPECT_EQ(ReadFile(dir / "b.txt"), "*\n");
}

} // namespace
