#include "base/loop_state.h"
#include "platform/signals.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(Signals, InterruptOnlySetsTheFlagUntilRestored)
{
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    InitLoopState();
    InstallSignals();
    std::raise(SIGINT);
    EXPECT_EQ(Interrupted, 1);
    RestoreSignals();
    Interrupted = 0;
    // The action found before is back. (Checked directly rather than by a
    // death test, whose forked child is unreliable on a loaded machine.)
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_EQ(after.sa_flags & SA_SIGINFO, before.sa_flags & SA_SIGINFO);
}

} // namespace
