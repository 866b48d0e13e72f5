// Pause, play, rewind, restart and complete through handles and by target; From tweens.
#include "TweenFixture.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;
using Tween::LoopType;

namespace {

class ControlTest : public TweenFixture {};

// Both tweens are stopped a quarter of a second in, the move at x = 25 and the 0.5 s call halfway
// through its wait. Each keeps the time it has used, so one more quarter second after Play brings
// the move to 50 and makes the call fire.
TEST_F(ControlTest, PauseHoldsTimeAndPlayRunsOnFromThere) {
    auto* rt = MakeRect("rt");
    auto h = Tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear);
    int calls = 0;
    auto call = Tween::DelayedCall(0.5f, [&] { ++calls; });
    Frame(0.25);
    h.Pause();
    call.Pause();
    // Two seconds pass while paused, longer than either the 1 s move or the 0.5 s call, so a pause
    // that let time build up would show as a finished move or a call made.
    Frames(8, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 25, 1e-3f);
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(calls, 0);
    h.Play();
    call.Play();
    Frame(0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlTest, RewindPutsTheStartValueBackAndHoldsThere) {
    auto* rt = MakeRect("rt");
    rt->SetAnchoredPosition({10, 20});
    auto h = Tween::AnchorPos(rt, {110, 220}, 1).SetEase(Ease::Linear);
    int completes = 0;
    h.OnComplete([&] { ++completes; });
    Frames(2, 0.25);
    // Half a second in, x stands at 60. Rewind writes the captured start back at once, without
    // waiting for a frame, and leaves the tween paused but active.
    h.Rewind();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, 20}));
    // One more second would carry a playing tween to its end, so the unchanged position and the
    // zero completes show that Rewind holds until Play.
    Frames(4, 0.25);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, 20}));
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completes, 0);
    // Play starts from zero elapsed time, not from the half second reached before the rewind: 10 +
    // 100 * 0.25 = 35.
    h.Play();
    Frame(0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 35, 1e-3f);
}

TEST_F(ControlTest, RestartRunsAgainFromTheStartWithItsDelay) {
    auto* group = MakeGroup("group", 0);
    auto h = Tween::Fade(group, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(4, 0.25);  // half way
    // Unlike Rewind, Restart goes on playing. The 0.5 s delay is counted again in full, so the
    // alpha stays 0 for two frames and reaches 0.25 on the third.
    h.Restart();
    EXPECT_EQ(group->alpha(), 0.0f);
    Frames(2, 0.25);  // the delay again
    EXPECT_EQ(group->alpha(), 0.0f);
    Frame(0.25);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-5f);
}

TEST_F(ControlTest, AKeptTweenWaitsAtItsEndUntilRestartedOrItsTargetDies) {
    auto* group = MakeGroup("group", 0);
    int completes = 0;
    // With auto-kill off the tween outlives its completion: it is active and complete but not
    // playing, and the handle stays usable for Restart. OnComplete runs once for each run to the
    // end, hence 1 and then 2.
    auto h = Tween::Fade(group, 1, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Frames(4, 0.25);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(completes, 1);
    h.Restart();
    EXPECT_EQ(group->alpha(), 0.0f);
    Frames(2, 0.25);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(completes, 2);
    // A tween waiting at its end still has its target checked, so the next frame removes it.
    // Without that a kept tween would stay in the active count after its object is gone.
    DestroyImmediate(group->gameObject());
    Frame(0.25);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(ControlTest, KillWithCompleteEndsAKeptTweenAndCallsOnCompleteOnce) {
    auto* group = MakeGroup("group", 0);
    int completes = 0, kills = 0;
    auto h = Tween::Fade(group, 1, 1).SetAutoKill(false).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frame(0.25);
    h.Complete();
    EXPECT_TRUE(h.IsActive());  // kept, held at its end
    EXPECT_EQ(group->alpha(), 1.0f);
    // The end was already reached through Complete, so asking Kill to complete does not run
    // OnComplete a second time. It does end the kept tween, which is when OnKill runs.
    h.Kill(true);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
}

TEST_F(ControlTest, CompleteAskedFromItsOwnOnUpdateWaitsUntilTheCallbackReturns) {
    auto* group = MakeGroup("group", 0);
    Tween::Handle h = Tween::Fade(group, 1, 1).SetEase(Ease::Linear);
    // The handle is captured by reference because the callback needs the tween it belongs to, so h
    // has to be a named variable that outlives the frame. Complete called in here is put off: the
    // alpha is still 0.25 right after it. Once the callback returns the tween jumps to its end,
    // which runs OnUpdate again at 1.0, where the second Complete adds nothing, and then
    // OnComplete once.
    h.OnUpdate([&] {
        journal.push_back("update " + std::to_string(group->alpha()));
        h.Complete();
        journal.push_back("after Complete " + std::to_string(group->alpha()));
    });
    h.OnComplete([&] { journal.push_back("complete " + std::to_string(group->alpha())); });
    Frame(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 0.250000", "after Complete 0.250000", "update 1.000000",
                                                 "after Complete 1.000000", "complete 1.000000"}));
    EXPECT_FALSE(h.IsActive());
}

TEST_F(ControlTest, RestartFromItsOwnOnCompleteRunsItAgainOnceTheCallbackIsDone) {
    auto* rt = MakeRect("rt");
    int completes = 0;
    Tween::Handle h = Tween::AnchorPosX(rt, 100, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    // Restart is held back while OnComplete runs, so x still reads 100 on the line after it. The
    // start value is written when the callback has returned, within the same frame. Auto-kill is
    // off so that the tween is still there to restart.
    h.OnComplete([&] {
        ++completes;
        h.Restart();
        journal.push_back("in OnComplete " + std::to_string(rt->anchoredPosition().x));
    });
    Frames(2, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"in OnComplete 100.000000"}));
    EXPECT_EQ(rt->anchoredPosition().x, 0.0f);  // restarted after the callback
    Frame(0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    EXPECT_EQ(completes, 1);
}

TEST_F(ControlTest, ControlOfATweenInsideASequenceIsLeftToTheSequence) {
    auto* rt = MakeRect("rt");
    auto inner = Tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear);
    auto seq = Tween::NewSequence();
    seq.Append(inner);
    // Once appended, the inner tween takes its time from the sequence. Pausing or rewinding it
    // alone would put it out of step with its neighbours, so both calls are refused with a log
    // line and the move still reaches 50 after half a second.
    inner.Pause();
    inner.Rewind();
    EXPECT_TRUE(log->Contains("of a tween inside a sequence is left to its sequence"));
    Frames(2, 0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    // Pausing the sequence does hold the inner tween, as its time comes from there.
    seq.Pause();
    Frame(0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
}

TEST_F(ControlTest, RewindByTargetRewindsTheSequenceHoldingATweenOnIt) {
    // A notice that fades in and shakes; showing it again puts the earlier run back first.
    auto* group = MakeGroup("notice", 0);
    auto* rt = group->gameObject()->GetComponent<UI::RectTransform>();
    auto* other = MakeRect("other");
    auto seq = Tween::NewSequence();
    // The fade fills 0 to 0.5 s and the scale 0.5 to 1 s, so at 0.75 s the alpha is at its end and
    // the scale is part of the way.
    seq.Append(Tween::Fade(group, 1, 0.5f).SetEase(Ease::Linear)).Append(Tween::Scale(rt, 2.0f, 0.5f));
    Tween::AnchorPosX(other, 100, 1).SetEase(Ease::Linear);
    Frames(3, 0.25);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_GT(rt->localScale().x, 1.0f);

    // The group is the target of the first item alone, yet the whole sequence is rewound and
    // counted as one, so the scale on the other target goes back to 1 as well.
    EXPECT_EQ(Tween::Rewind(group), 1);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(rt->localScale().x, 1.0f);
    Frames(4, 0.25);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_NEAR(other->anchoredPosition().x, 100, 1e-3f);  // other targets go on

    // The second item's target finds the same sequence. It runs from the top with the fade, which
    // is half done after 0.25 s of its 0.5 s.
    EXPECT_EQ(Tween::Restart(rt), 1);
    Frame(0.25);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
}

TEST_F(ControlTest, ARewoundSequenceEndsWhenWhatItAnimatesIsDestroyed) {
    auto* group = MakeGroup("notice", 0);
    auto seq = Tween::NewSequence();
    seq.Append(Tween::Fade(group, 1, 0.5f)).Append(Tween::Fade(group, 0, 0.5f));
    Frame(0.25);
    Tween::Rewind(group);
    // A frame with the target alive comes first, to show that the rewound sequence stays active by
    // itself and that it is the destroyed group, shared by both items, that ends it.
    Frame(0.25);
    EXPECT_TRUE(seq.IsActive());
    DestroyImmediate(group->gameObject());
    Frame(0.25);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(ControlTest, PauseAndPlayByTarget) {
    auto* rt = MakeRect("rt");
    auto* other = MakeRect("other");
    Tween::AnchorPosX(rt, 100, 1).SetEase(Ease::Linear);
    Tween::AnchorPosX(other, 100, 1).SetEase(Ease::Linear);
    Frame(0.25);
    // The result is the number of tweens reached. The other rect's tween is not among them and
    // moves on to 50 while this one stays at 25.
    EXPECT_EQ(Tween::Pause(rt), 1);
    Frame(0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 25, 1e-3f);
    EXPECT_NEAR(other->anchoredPosition().x, 50, 1e-3f);
    EXPECT_EQ(Tween::Play(rt), 1);
    Frame(0.25);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
}

// One kind of tween to run backwards. make has to run before read, since some cases add in make
// the component that read looks up.
struct FromCase {
    const char* name;
    std::function<Tween::Handle(UI::RectTransform*)> make;
    std::function<float(UI::RectTransform*)> read;
    float now, half, end;  // at once, half way (linear), at the end
};

class FromTest : public TweenFixture, public ::testing::WithParamInterface<FromCase> {};

TEST_P(FromTest, StartsAtTheGivenValueAtOnceAndEndsAtTheCurrentOne) {
    const FromCase& c = GetParam();
    auto* rt = MakeRect("rt");
    rt->SetAnchoredPosition({10, 0});
    // The tween is made towards a given value and From swaps its ends: the given value is applied
    // at once and the value held until then becomes the goal. For the position, 110 shows
    // immediately, 60 at half a second and 10 at the end.
    Tween::Handle h = c.make(rt).SetEase(Ease::Linear).From();
    EXPECT_NEAR(c.read(rt), c.now, 1e-4f);
    Frames(2, 0.25);
    EXPECT_NEAR(c.read(rt), c.half, 1e-4f);
    Frames(2, 0.25);
    EXPECT_NEAR(c.read(rt), c.end, 1e-4f);
    EXPECT_FALSE(h.IsActive());
}

// The name field becomes the suffix of the test name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FromTest,
    ::testing::Values(
        FromCase{"AnchoredPosition",
                 [](UI::RectTransform* rt) {
                     return Tween::AnchorPos(rt, {110, 0}, 1);
                 },
                 [](UI::RectTransform* rt) { return rt->anchoredPosition().x; }, 110, 60, 10},
        FromCase{"CanvasGroupFade",
                 [](UI::RectTransform* rt) {
                     auto* g = rt->gameObject()->AddComponent<UI::CanvasGroup>();
                     return Tween::Fade(g, 0, 1);
                 },
                 [](UI::RectTransform* rt) { return rt->gameObject()->GetComponent<UI::CanvasGroup>()->alpha(); }, 0,
                 0.5f, 1},
        FromCase{"ImageColourRed",
                 [](UI::RectTransform* rt) {
                     auto* image = rt->gameObject()->AddComponent<UI::Image>();
                     return Tween::ColorTo(image, Color{0, 0, 0, 1}, 1);
                 },
                 [](UI::RectTransform* rt) { return rt->gameObject()->GetComponent<UI::Image>()->color().r; }, 0, 0.5f,
                 1},
        FromCase{"LocalRotationTheShortWay",
                 [](UI::RectTransform* rt) {
                     // From 270 to 0 the short way is 90 degrees up through 360, so halfway reads
                     // 315; the long way would give 135. The end reads as 0, not 360.
                     return Tween::LocalRotate(rt, {0, 0, 270}, 1);
                 },
                 [](UI::RectTransform* rt) { return rt->localRotation(); }, 270, 315, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, FromIsRefusedOnShakesAndOnceStarted) {
    auto* rt = MakeRect("rt");
    // A shake swings around its resting value and has no goal to swap with its start, so From is
    // refused with a log line.
    Tween::ShakeScale(rt, 1).From();
    EXPECT_TRUE(log->Contains("only a tween to a value can run from it"));
    auto h = Tween::AnchorPosX(rt, 100, 1);
    Frame(0.25);
    // The first frame has already moved the rect from its start, so swapping the ends now would
    // make it jump; the call is refused.
    h.From();
    EXPECT_TRUE(log->Contains("the tween has started"));
}

}  // namespace
