#include "core/loop_state.h"
#include "platform/signals.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(Signals, InterruptOnlySetsTheFlagUntilRestored)
{
    InitLoopState();
    InstallSignals();
    std::raise(SIGINT);
    EXPECT_EQ(Interrupted, 1);
    RestoreSignals();
    Interrupted = 0;
    // The default action is back: SIGINT would end the process now.
    EXPECT_EXIT(std::raise(SIGINT), ::testing::KilledBySignal(SIGINT), "");
}

} // namespace
