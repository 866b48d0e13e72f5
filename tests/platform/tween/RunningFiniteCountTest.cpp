// Which tweens count as motion that will end: what a flow waits for before it looks again.
#include "TweenFixture.h"

using namespace TweenTest;
using Tween::LoopType;

namespace {

class RunningFiniteCountTest : public TweenFixture {};

TEST_F(RunningFiniteCountTest, CountsFiniteMotionOnlyUntilItEnds) {
    EXPECT_EQ(Tween::RunningFiniteCount(), 0);
    auto* group = MakeGroup("group", 0);
    auto* icon = MakeRect("icon");
    auto* card = MakeRect("card");

    // A fade that ends, and a bounce that never does.
    Tween::Fade(group, 1, 0.3f);
    Tween::Scale(icon, {1.15f, 1.15f, 1}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // Waiting is not moving: a delayed call and a sequence of a pause and a callback.
    Tween::DelayedCall(30, [] {});
    Tween::NewSequence().AppendInterval(10).AppendCallback([] {});
    EXPECT_EQ(Tween::RunningFiniteCount(), 1);
    EXPECT_EQ(Tween::ActiveCount(), 4);

    // A sequence that moves something counts as one, for as long as its timeline runs.
    Tween::NewSequence().AppendInterval(0.5f).Append(Tween::AnchorPosX(card, 100, 0.5f));
    EXPECT_EQ(Tween::RunningFiniteCount(), 2);

    Frames(20, 1.0 / 60);  // the fade is over
    EXPECT_EQ(Tween::RunningFiniteCount(), 1);
    Frames(45, 1.0 / 60);  // and the sequence
    EXPECT_EQ(Tween::RunningFiniteCount(), 0);
    EXPECT_EQ(Tween::ActiveCount(), 3);
}

TEST_F(RunningFiniteCountTest, PausedAndKeptTweensDoNotCount) {
    auto* rt = MakeRect("rt");
    Tween::Handle held = Tween::AnchorPosX(rt, 100, 1).SetAutoKill(false);
    EXPECT_EQ(Tween::RunningFiniteCount(), 1);
    held.Pause();
    EXPECT_EQ(Tween::RunningFiniteCount(), 0);
    held.Play();
    EXPECT_EQ(Tween::RunningFiniteCount(), 1);
    Frames(70, 1.0 / 60);
    // Kept at its end for a later restart, it is active but no longer moves.
    EXPECT_EQ(Tween::ActiveCount(), 1);
    EXPECT_EQ(Tween::RunningFiniteCount(), 0);
}

}  // namespace
