#include "platform/system/RunningLocalClock.h"

#include <gtest/gtest.h>

namespace Engine::System {
namespace {

TEST(RunningLocalClock, StartsWhereItWasToldAndRunsWithTheFrameClock) {
    ManualClock frames;
    frames.Advance(42.5);  // the run has been going for a while when the clock is made
    RunningLocalClock clock(LocalDateTime::Of(2026, 12, 31, 23, 59, 30), frames);
    EXPECT_EQ(clock.Now(), LocalDateTime::Of(2026, 12, 31, 23, 59, 30));

    frames.Advance(0.25);
    EXPECT_EQ(clock.Now(), LocalDateTime::Of(2026, 12, 31, 23, 59, 30, 250));
    // Past midnight into the new year, and a whole day on.
    frames.Advance(30);
    EXPECT_EQ(clock.Now(), LocalDateTime::Of(2027, 1, 1, 0, 0, 0, 250));
    frames.Advance(86400);
    EXPECT_EQ(clock.Now(), LocalDateTime::Of(2027, 1, 2, 0, 0, 0, 250));
}

}  // namespace
}  // namespace Engine::System
