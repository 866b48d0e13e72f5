/*
 * Ticks a bare runtime once on a hand-driven clock and checks the time statics.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace Engine;

TEST(EngineSmoke, FrameAdvancesTime) {
    ManualClock clock;
    Runtime runtime(clock);
    clock.Advance(0.25);
    runtime.Tick();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::time(), 0.25f);
}
