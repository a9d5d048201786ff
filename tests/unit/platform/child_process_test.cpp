// A child program: started or not, and run under the user's signals.

#include "platform/child_process.h"
#include "platform/signals.h"
#include "scratch_directory.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <string>

namespace {

int RunShell(const std::string& command)
{
    std::string name = "sh";
    std::string flag = "-c";
    std::string text = command;
    char* argv[] = {name.data(), flag.data(), text.data(), nullptr};
    return RunChildProcess("/bin/sh", argv);
}

// The SigIgn mask a child's shell reports for itself.
unsigned long long ChildIgnoredSignals(const ScratchDirectory& dir)
{
    const std::string out = dir / "status";
    EXPECT_EQ(RunShell("grep SigIgn /proc/$$/status > '" + out + "'"), 0);
    std::ifstream in(out);
    std::string label;
    std::string mask;
    in >> label >> mask;
    return std::stoull(mask, nullptr, 16);
}

bool Ignored(unsigned long long mask, int signal)
{
    return (mask >> (signal - 1) & 1) != 0;
}

TEST(ChildProcessTest, AProgramThatRunsIsZeroWhateverItsExitStatus)
{
    ScratchDirectory dir;
    EXPECT_EQ(RunShell("echo ran > '" + (dir / "out") + "'; exit 3"), 0);
    std::ifstream in(dir / "out");
    std::string word;
    in >> word;
    EXPECT_EQ(word, "ran");
}

TEST(ChildProcessTest, AProgramThatCannotBeStartedGivesItsErrno)
{
    std::string name = "none";
    char* argv[] = {name.data(), nullptr};
    EXPECT_EQ(RunChildProcess("/nonexistent/shell", argv), ENOENT);
    EXPECT_EQ(RunChildProcess("/", argv), EACCES);
}

TEST(ChildProcessTest, TheChildGetsTheUsersSignalsNotTheEditors)
{
    ScratchDirectory dir;
    // The user's own dispositions: a shell running the tests in the
    // background, or a CI runner, may already ignore some of them.
    auto userIgnores = [](int signal) {
        struct sigaction action;
        sigaction(signal, nullptr, &action);
        return action.sa_handler == SIG_IGN;
    };
    const bool userIgnoresInterrupt = userIgnores(SIGINT);
    const bool userIgnoresPipe = userIgnores(SIGPIPE);
    const bool userIgnoresFileSize = userIgnores(SIGXFSZ);
    InstallSignals();
    const unsigned long long mask = ChildIgnoredSignals(dir);
    struct sigaction interrupt;
    sigaction(SIGINT, nullptr, &interrupt);
    struct sigaction pipe;
    sigaction(SIGPIPE, nullptr, &pipe);
    RestoreSignals();
    EXPECT_EQ(Ignored(mask, SIGPIPE), userIgnoresPipe);
    EXPECT_EQ(Ignored(mask, SIGXFSZ), userIgnoresFileSize);
    EXPECT_EQ(Ignored(mask, SIGINT), userIgnoresInterrupt);
    EXPECT_FALSE(Ignored(mask, SIGQUIT));
    // The editor has its own actions back once the child is done.
    EXPECT_NE(interrupt.sa_handler, SIG_IGN);
    EXPECT_NE(interrupt.sa_handler, SIG_DFL);
    EXPECT_EQ(pipe.sa_handler, SIG_IGN);
}

} // namespace
