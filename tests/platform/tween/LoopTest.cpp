// Loops of tweens and sequences, and the callbacks that count them.
#include "TweenFixture.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;
using Tween::LoopType;

namespace {

class LoopTest : public TweenFixture {};

// One way of looping the same move. Each row needs at least two loops, as the test steps 1.5 s
// before it looks for the end.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at1_5;  // x of a linear 0 -> 100 move of 1 s after 1.5 s
    float atEnd;  // x once all loops are done
};

class LoopEndTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopEndTest, EndsWhereItsLastLoopEndsAndCountsEachLoop) {
    const LoopCase& c = GetParam();
    auto* rt = MakeRect("rt");
    int steps = 0, completes = 0;
    Tween::AnchorPosX(rt, 100, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Frames(6, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, c.at1_5, 1e-3f);
    // A loop takes four frames, and six have been used: with three loops that leaves 12 - 6 = 6.
    Frames(4 * c.loops - 6, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, c.atEnd, 1e-3f);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A further second shows that nothing moves or counts once the last loop is over.
    Frames(4, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, c.atEnd, 1e-3f);
    EXPECT_EQ(steps, c.loops);
}

// At 1.5 s Restart and Yoyo are both halfway through their second loop, at 50, one going up and
// the other down. Incremental starts each loop where the last one ended, so it is between 100 and
// 200 at that time and ends at 300. A yoyo ends at its start after an even number of loops and at
// its goal after an odd one.
INSTANTIATE_TEST_SUITE_P(Loops, LoopEndTest,
                         ::testing::Values(LoopCase{"TwoRestart", 2, LoopType::Restart, 50, 100},
                                           LoopCase{"TwoYoyoBackAtTheStart", 2, LoopType::Yoyo, 50, 0},
                                           LoopCase{"ThreeYoyoAtTheEnd", 3, LoopType::Yoyo, 50, 100},
                                           LoopCase{"ThreeIncremental", 3, LoopType::Incremental, 150, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopTest, YoyoMirrorsTheEaseOnTheWayBack) {
    auto* group = MakeGroup("group", 0);
    // The way back replays the eased curve in reverse, so the alpha is 0.75 * 0.75 = 0.5625.
    // Easing the way back afresh would give 1 - 0.25 * 0.25 = 0.9375.
    Tween::Fade(group, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(5, 0.25);  // a quarter into the way back: where it was three quarters in going out
    EXPECT_NEAR(group->alpha(), Tween::Evaluate(Ease::InQuad, 0.75f), 1e-5f);
}

TEST_F(LoopTest, EndlessLoopsRunUntilKilledAndKillRunsOnKillOnce) {
    auto* rt = MakeRect("rt");
    int steps = 0, kills = 0, completes = 0;
    // A loop count of -1 means no end, so OnComplete is not reached and a plain Kill does not run
    // it either; OnKill is the callback that marks the end here.
    auto h = Tween::Scale(rt, 2.0f, 0.5f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnStepComplete([&] { ++steps; })
                 .OnComplete([&] { ++completes; })
                 .OnKill([&] { ++kills; });
    Frames(40, 0.25);  // 10 s: 20 loops
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(h.CompletedLoops(), 20);
    EXPECT_NEAR(rt->localScale().x, 1.0f, 1e-5f);  // an even number of yoyo loops: at the start
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(kills, 1);
    Frame(0.25);
    EXPECT_NEAR(rt->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(LoopTest, CompleteOnAnEndlessTweenEndsTheLoopItIsIn) {
    auto* rt = MakeRect("rt");
    int completes = 0;
    auto h = Tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        ++completes;
    });
    Frames(6, 0.25);  // in its second loop, 100 -> 200
    // There is no last loop to jump to, so the current one is finished: from 150 to 200, where the
    // tween completes and ends.
    h.Complete();
    EXPECT_NEAR(rt->anchoredPosition().x, 200, 1e-3f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(LoopTest, ALongFrameCrossingSeveralLoopsCallsOnStepCompleteOnce) {
    auto* rt = MakeRect("rt");
    int steps = 0;
    // On real time, which counts a long frame in full (game time caps it).
    Tween::AnchorPosX(rt, 100, 0.25f).SetEase(Ease::Linear).SetUpdate(true).SetLoops(8).OnStepComplete([&] {
        ++steps;
    });
    // Four loop ends fall inside this frame, but OnStepComplete runs once for the frame, so it
    // can't be used to count loops. The half loop left over puts x at 50.
    Frame(1.125);  // four and a half loops
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    // Passes the 2 s at which all eight loops are done. The remaining loop ends again give a
    // single call.
    Frame(1);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(LoopTest, SequenceRestartLoopsRunItsItemsAndCallbacksAgain) {
    auto* rt = MakeRect("rt");
    auto* group = MakeGroup("group", 0);
    int calls = 0, steps = 0;
    auto seq = Tween::NewSequence();
    // One loop lasts 1.5 s, with the callback at 1 s, between the move and the fade.
    seq.Append(Tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tween::Fade(group, 1, 0.5f).SetEase(Ease::Linear));
    seq.SetLoops(3).OnStepComplete([&] { ++steps; });
    // A quarter second into the second loop the move has started over, at 25, and the callback's
    // second turn has not come yet.
    Frames(7, 0.25);  // 1.75 s: the second loop has just begun
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(rt->anchoredPosition().x, 25, 1e-3f);
    EXPECT_EQ(group->alpha(), 0.0f);  // put back to its start for the new loop
    Frames(11, 0.25);                 // 4.5 s: all three loops
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(LoopTest, SequenceYoyoRunsItsTimelineBackAndEndsAtTheStart) {
    auto* rt = MakeRect("rt");
    auto* group = MakeGroup("group", 0);
    auto seq = Tween::NewSequence();
    seq.Append(Tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear))
        .Append(Tween::Fade(group, 1, 1).SetEase(Ease::Linear));
    seq.SetLoops(2, LoopType::Yoyo);
    // The timeline is 2 s long and runs backwards from there, so 2.5 s corresponds to 1.5 s going
    // out: the fade is half undone, and the move, which comes earlier, is still at its end.
    Frames(10, 0.25);  // 2.5 s: half way back through the fade
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    // Corresponds to 0.5 s going out. The fade has been taken back to exactly 0 before the move
    // starts to go back.
    Frames(4, 0.25);  // 3.5 s: half way back through the move
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    Frames(2, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(LoopTest, ANestedSequenceRunsAgainInEachLoopOfItsParent) {
    auto* rt = MakeRect("rt");
    int innerDone = 0;
    auto inner = Tween::NewSequence();
    inner.Append(Tween::AnchorPosX(rt, 100, 0.5f).SetEase(Ease::Linear)).OnComplete([&] { ++innerDone; });
    auto outer = Tween::NewSequence();
    // The interval gives each outer loop a stretch in which the inner sequence must already be
    // reset but not yet playing. A loop lasts 1 s, so at 0.75 s the inner move is half done.
    outer.AppendInterval(0.5f).Append(inner);
    outer.SetLoops(2);
    Frames(3, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    // The new loop puts the inner move back to 0 at once, without waiting for its turn after the
    // interval.
    Frames(2, 0.25);  // 1.25 s: the second loop's interval; the move is back at its start
    EXPECT_EQ(innerDone, 1);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3f);
    Frames(3, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_EQ(innerDone, 2);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(LoopTest, AnEndlessTweenInsideASequenceRunsOnce) {
    auto* rt = MakeRect("rt");
    auto seq = Tween::NewSequence();
    // An endless item would have no length, and the sequence could not tell when it is over. It is
    // cut to one loop with a log line, so the sequence ends after 1 s.
    seq.Append(Tween::AnchorPosX(rt, 100, 1).SetLoops(-1));
    EXPECT_TRUE(log->Contains("an endless tween inside a sequence loops once"));
    Frames(4, 0.25);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(LoopTest, CallbacksRunInOrderAndAsOftenAsTheirEvents) {
    auto* group = MakeGroup("group", 0);
    int updates = 0;
    // The delay is spent once, before the first loop, so the tween ends at 0.5 + 2 * 0.5 = 1.5 s.
    // A delay in each loop would take it to 2 s.
    auto h = Tween::Fade(group, 1, 0.5f).SetDelay(0.5f).SetLoops(2);
    h.OnStart([&] { journal.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { journal.push_back("step"); })
        .OnComplete([&] { journal.push_back("complete"); })
        .OnKill([&] { journal.push_back("kill"); });
    Frame(0.25);
    EXPECT_TRUE(journal.empty());  // still in its delay
    Frames(6, 0.25);
    // The last loop reports its step before the completion, and OnKill comes last because a
    // finished tween is removed by default.
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 5);  // from the end of the delay (0.5 s) to 1.5 s, one a frame
    Frames(2, 0.25);
    EXPECT_EQ(updates, 5);
}

TEST_F(LoopTest, ATweenWhoseTargetDiesEndsWithoutOnKill) {
    auto* group = MakeGroup("group", 0);
    int kills = 0;
    // The loops are endless, so the dead target is the one reason for this tween to end. OnKill
    // stays silent in that case, so it can't be relied on for clean-up.
    Tween::Fade(group, 1, 1).SetLoops(-1).OnKill([&] { ++kills; });
    Frame(0.25);
    DestroyImmediate(group->gameObject());
    Frame(0.25);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(kills, 0);
}

TEST_F(LoopTest, LoopsAreSetBeforeTheTweenStarts) {
    auto* rt = MakeRect("rt");
    auto h = Tween::AnchorPosX(rt, 100, 1);
    Frame(0.25);
    // A started tween keeps the loop count it began with: the call is refused with a log line and
    // Loops still gives 1.
    h.SetLoops(3);
    EXPECT_TRUE(log->Contains("loops are set before the tween starts"));
    EXPECT_EQ(h.Loops(), 1);
}

}  // namespace
