/*
 * Checks what ends a tween or delayed call and what must not happen afterwards: kills by handle,
 * by target or all at once, destroyed targets and owners, scene changes, and the end of a runtime.
 * The tests drive time by hand through frames of fixed length and read the outcome from values,
 * counters, a shared journal and the log. Many callbacks call back into the library while it is
 * walking its tweens, and the tests pin down which effects wait until the callback returns.
 * Handles are used after their tween has ended, where they must have no effect.
 */
#include <stdexcept>

#include "TweenFixture.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;

namespace {

class LifetimeTest : public TweenFixture {};

// A component with an engine sequence and an Invoke, to set beside the library's delayed calls.
class Waiter : public Component {
    ENGINE_TYPE("Test.Waiter")
public:
    // Must be set before the coroutine or a callback that uses it runs, as it is written through
    // without a check.
    std::vector<std::string>* journal = nullptr;
    IEnumerator WaitThenNote() {
        co_await WaitForSecondsRealtime(1.0f);
        journal->push_back("engine sequence");
    }
};

TEST_F(LifetimeTest, KillAllEndsDelayedCallsAndTweensButNotEngineSequencesOrInvokes) {
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->journal = &journal;
    waiter->StartCoroutine(waiter->WaitThenNote());
    waiter->Invoke(
        "Ping", [this] { journal.push_back("invoke"); }, 1.0f);
    // Has the same one second wait as the coroutine and the Invoke, so only the kill can explain
    // why it alone is absent from the journal.
    auto call = Tween::DelayedCall(1.0f, [this] { journal.push_back("delayed call"); });
    auto* group = MakeGroup("group", 0);
    Tween::Fade(group, 1, 1).SetEase(Ease::Linear);
    Frame(0.25);
    float alphaAtKill = group->alpha();

    // The two are the fade and the delayed call. The coroutine and the Invoke belong to the
    // engine, so they are neither counted nor stopped.
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_FALSE(call.IsActive());
    // Brings the total to 1.25 s, past the time at which each of the three waits would be over.
    Frames(4, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"invoke", "engine sequence"}));
    EXPECT_EQ(group->alpha(), alphaAtKill);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(LifetimeTest, DelayedCallRunsOnceOnRealTimeByDefaultOrOnGameTimeWhenAsked) {
    int real = 0, game = 0;
    Tween::DelayedCall(1.0f, [&] { ++real; });
    // The last argument, false, puts this call on game time, which the time scale slows down.
    Tween::DelayedCall(
        1.0f, [&] { ++game; }, false);
    Time::SetTimeScale(0.5f);
    Frames(3, 0.25);
    EXPECT_EQ(real, 0);
    Frame(0.25);  // 1 s of real time, 0.5 s of game time
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    // Now 2 s of real time and 1 s of game time have passed, so the second call is due.
    Frames(4, 0.25);
    EXPECT_EQ(game, 1);
    // Two more real seconds, one of them in game time, would be enough for either call to repeat.
    Frames(8, 0.25);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 1);
}

TEST_F(LifetimeTest, ARealTimeDelayedCallCountsALongFrameInFull) {
    int real = 0, game = 0;
    // A single 2 s frame covers the 1.5 s wait on real time. The same wait on game time is still
    // open afterwards, because the engine caps what it adds for a long frame.
    Tween::DelayedCall(1.5f, [&] { ++real; });
    Tween::DelayedCall(
        1.5f, [&] { ++game; }, false);
    Frame(2.0);  // game time is cut to the longest frame the engine passes on
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
}

TEST_F(LifetimeTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    // Both ways of destroying are covered, since Destroy takes effect later in the frame while
    // DestroyImmediate acts inside the call.
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        auto* group = MakeGroup("doomed", 0);
        int completed = 0;
        auto fade = Tween::Fade(group, 1, 1).OnComplete([&] { ++completed; });
        Frame(0.25);
        if (immediate) DestroyImmediate(group->gameObject());
        else Destroy(group->gameObject());
        // Another 1.5 s takes the fade well past its 1 s length, so a tween that merely lost its
        // target but kept counting would have called OnComplete.
        Frames(6, 0.25);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(fade.IsActive());
        fade.Kill(true);  // a handle to an ended tween does nothing
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(Tween::ActiveCount(), 0);
        EXPECT_FALSE(log->Contains(LogLevel::Error, ""));
    }
}

TEST_F(LifetimeTest, ATweenInASequenceWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    auto* doomed = MakeGroup("doomed", 0);
    auto* survivor = MakeGroup("survivor", 0);
    int completed = 0;
    auto seq = Tween::NewSequence();
    // The doomed fade's slot in the timeline is skipped without ending its sequence. By 1.25 s the
    // survivor's fade is done, and the sequence completes once as usual.
    seq.Append(Tween::Fade(doomed, 1, 0.5f)).Append(Tween::Fade(survivor, 1, 0.5f)).OnComplete([&] { ++completed; });
    Frame(0.25);
    Destroy(doomed->gameObject());
    Frames(4, 0.25);
    EXPECT_EQ(survivor->alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(LifetimeTest, ALinkedOwnerThatDiesEndsTheDelayedCallBeforeItCallsIntoIt) {
    auto* owner = GameObject::Create("owner")->AddComponent<Waiter>();
    owner->journal = &journal;
    // The lambda holds a plain pointer, which would dangle once the owner is gone. A delayed call
    // has no target of its own to watch, so SetLink ties its life to the owner and it is dropped
    // before it can fire.
    Tween::DelayedCall(0.5f, [owner] { owner->journal->push_back("called"); }).SetLink(owner);
    Destroy(owner->gameObject());
    Frames(4, 0.25);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifetimeTest, TweensOfTheUnloadedSceneEndWhileTheLibraryKeepsRunning) {
    runtime.AddSceneToBuild("First", [](Scene&) { GameObject::Create("screen")->AddComponent<UI::CanvasGroup>(); });
    runtime.AddSceneToBuild("Second", [](Scene&) {});
    runtime.LoadScene("First");
    Frame(0.25);
    auto* group = runtime.Find("screen")->GetComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    auto fade = Tween::Fade(group, 1, 2);
    int calls = 0;
    // This call has no target in either scene, so the scene change leaves it running.
    Tween::DelayedCall(1.0f, [&] { ++calls; });
    runtime.LoadScene("Second");
    // 1.25 s is long enough for the 1 s call but too short for the 2 s fade, so the fade can only
    // have ended because its scene was unloaded.
    Frames(5, 0.25);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(calls, 1);
}

TEST_F(LifetimeTest, KillWithCompleteJumpsToTheEndAndCallsOnCompleteOnce) {
    auto* group = MakeGroup("group", 0);
    int completed = 0, called = 0, sequenceSteps = 0;
    auto fade = Tween::Fade(group, 1, 1).OnComplete([&] { ++completed; });
    auto call = Tween::DelayedCall(5, [&] { ++called; });
    auto* rt = MakeRect("rt");
    auto seq = Tween::NewSequence();
    // The callback adds 1 and OnComplete adds 10, so a total of 11 shows that each ran exactly
    // once when the sequence was jumped to its end, although the callback's time had not come.
    seq.Append(Tween::AnchorPosX(rt, 300, 1)).AppendCallback([&] { ++sequenceSteps; }).OnComplete([&] {
        sequenceSteps += 10;
    });
    Frame(0.25);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);

    fade.Kill(true);
    call.Kill(true);
    seq.Kill(true);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(rt->anchoredPosition().x, 300.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(sequenceSteps, 11);

    // The handles now refer to ended tweens. Killing them again and letting 2 s pass must not run
    // a callback a second time.
    fade.Kill(true);
    seq.Kill(true);
    Frames(8, 0.25);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(sequenceSteps, 11);
}

TEST_F(LifetimeTest, KillByTargetEndsItsTweensOnlyAndCanCompleteThem) {
    auto* a = MakeGroup("a", 0);
    auto* b = MakeGroup("b", 0);
    auto* other = MakeGroup("other", 0);
    auto seq = Tween::NewSequence();
    seq.Join(Tween::Fade(a, 1, 1)).Join(Tween::Fade(other, 1, 1).SetEase(Ease::Linear));
    Tween::Fade(a, 0.5f, 1);
    int bCompleted = 0, aCalls = 0;
    Tween::Fade(b, 1, 1).OnComplete([&] { ++bCompleted; });
    // SetTarget makes a delayed call reachable through Kill by target, although it animates
    // nothing on it.
    Tween::DelayedCall(0.5f, [&] { ++aCalls; }).SetTarget(a);
    Frame(0.25);
    float aAtKill = a->alpha();

    // The three are the fade inside the sequence, the fade on its own and the delayed call. Inside
    // the sequence just the item on this target goes, and its neighbour runs to the end.
    EXPECT_EQ(Tween::Kill(a), 3);
    // A Ref works as a target like a plain pointer does. With true the fade jumps to its end and
    // OnComplete runs before the call returns.
    EXPECT_EQ(Tween::Kill(Ref<UI::CanvasGroup>(b), true), 1);
    EXPECT_EQ(b->alpha(), 1.0f);
    EXPECT_EQ(bCompleted, 1);
    Frames(4, 0.25);
    EXPECT_EQ(a->alpha(), aAtKill);
    EXPECT_EQ(other->alpha(), 1.0f);  // the sequence went on
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(LifetimeTest, TweensChainedFromOnCompleteSurviveTheKillThatCompletedThem) {
    auto* group = MakeGroup("group", 0);
    Tween::Handle chainedByTarget, chainedByAll;
    // The new fade is made on the same target while Kill is still at work on it. It isn't swept up
    // by that kill: the count is 1 and the new tween is active.
    Tween::Fade(group, 1, 1).OnComplete([&] { chainedByTarget = Tween::Fade(group, 0, 1); });
    EXPECT_EQ(Tween::Kill(group, true), 1);
    EXPECT_TRUE(chainedByTarget.IsActive());
    Tween::DelayedCall(1, [&] { chainedByAll = Tween::DelayedCall(1, [] {}); });
    // Counts the chained fade and the delayed call. Completing the fade sets the alpha to 0, and
    // completing the call makes a new one, which again is left alone by the kill that caused it.
    EXPECT_EQ(Tween::KillAll(true), 2);
    EXPECT_FALSE(chainedByTarget.IsActive());
    EXPECT_TRUE(chainedByAll.IsActive());
    EXPECT_EQ(group->alpha(), 0.0f);
}

TEST_F(LifetimeTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto* a = MakeGroup("a", 0);
    auto* b = MakeGroup("b", 0);
    int bCompleted = 0;
    // The exception is caught for each callback, so the second fade completes in the same frame
    // and the throwing tween is still removed. The log line carries the exception's text and the
    // name of the callback.
    Tween::Fade(a, 1, 0.25f).OnComplete([] { throw std::runtime_error("fade callback failed"); });
    Tween::Fade(b, 1, 0.25f).OnComplete([&] { ++bCompleted; });
    Frame(0.25);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Exception]fade callback failed in tween OnComplete"));
    EXPECT_EQ(bCompleted, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(LifetimeTest, ATweenIsNeverSteppedFromInsideItsOwnCallback) {
    std::vector<float> values;
    int completed = 0;
    bool inside = false;
    Tween::Handle self;
    // The handle is declared first and then assigned, because the callback refers to the very
    // tween being made. The first step passes 2.5 and asks for a completing kill; that waits until
    // the callback has returned and then passes 10 in a second call. The flag would catch a nested
    // call.
    self = Tween::Float(0, 10, 1,
                        [&](float v) {
                            EXPECT_FALSE(inside) << "stepped again from inside its own callback";
                            inside = true;
                            values.push_back(v);
                            self.Kill(true);  // finishes once this callback has returned
                            inside = false;
                        })
               .SetEase(Ease::Linear)
               .OnComplete([&] { ++completed; });
    Frame(0.25);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(LifetimeTest, TweensMadeOrKilledByACallbackDuringTheWalkWaitForTheirTurn) {
    auto* a = MakeGroup("a", 0);
    auto* later = MakeGroup("later", 0);
    Tween::Handle follow;
    // Made before the fade on later, so its turn in the walk comes first and its kill takes effect
    // before that fade is stepped.
    Tween::DelayedCall(0.25f, [&] {
        follow = Tween::Fade(a, 1, 0.5f).SetEase(Ease::Linear);
        Tween::Kill(later);
    });
    Tween::Fade(later, 1, 1);
    Frame(0.25);
    EXPECT_EQ(a->alpha(), 0.0f);      // made in this frame's walk: first stepped next frame
    EXPECT_EQ(later->alpha(), 0.0f);  // killed before its turn in the walk
    Frame(0.25);
    EXPECT_NEAR(a->alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(follow.IsActive());
}

TEST_F(LifetimeTest, AnOldHandleDoesNotReachTheTweenThatReusedItsSlot) {
    int first = 0, second = 0;
    auto old = Tween::DelayedCall(0.25f, [&] { ++first; });
    old.Kill();
    // Without this frame the slot would still be taken, and the new call could not land in it.
    Frame(0.1);  // the slot is freed after the walk
    auto fresh = Tween::DelayedCall(0.25f, [&] { ++second; });
    // If the old handle matched by slot alone, this would fire the new call early and the next
    // line would push it back by 10 s. Neither happens: it fires once, within the next 0.3 s.
    old.Kill(true);
    old.SetDelay(10);
    EXPECT_TRUE(fresh.IsActive());
    Frames(3, 0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(LifetimeTest, ShakesStayWithinTheirStrengthFadeOutAndComeBackToRest) {
    auto* rt = MakeRect("rt");
    rt->SetAnchoredPosition({10, 20});
    rt->SetLocalRotation(5);
    Tween::ShakeScale(rt, 1, 0.1f, 10, 90, true);
    Tween::ShakeAnchorPos(rt, 1, 30, 10, 90, false);
    Tween::ShakeRotation(rt, 1, 15, 10, 90, true);
    float earlyScale = 0, lateScale = 0, largestMove = 0;
    // Ninety-nine steps of 0.01 s stay just inside the 1 s shakes, so each sample is taken while
    // they run. The first 29 are compared with the rest to see whether the scale swings die down.
    for (int i = 1; i < 100; ++i) {
        Frame(0.01);
        float scaleOffset = std::fabs(rt->localScale().x - 1) + std::fabs(rt->localScale().y - 1);
        (i < 30 ? earlyScale : lateScale) = std::max(i < 30 ? earlyScale : lateScale, scaleOffset);
        Vector2 offset = rt->anchoredPosition() - Vector2{10, 20};
        largestMove = std::max(largestMove, offset.magnitude());
        EXPECT_LE(std::fabs(rt->localScale().x - 1), 0.1f + 1e-4f);
        EXPECT_LE(offset.magnitude(), 30 + 1e-3f);
        EXPECT_LE(std::fabs(rt->localRotation() - 5), 15 + 1e-3f);
    }
    EXPECT_GT(earlyScale, 0.05f);
    EXPECT_LT(lateScale, earlyScale);
    EXPECT_GT(largestMove, 20.0f);  // without fade-out the swings keep their size
    // Crosses the 1 s mark. The comparisons that follow are exact, since a finished shake must put
    // back the resting value itself and not something close to it.
    Frame(0.02);
    EXPECT_EQ(rt->localScale(), Vector3::one());
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(rt->localRotation(), 5.0f);
}

// Calls into the library when the callback that holds it is dropped.
struct KillsAllWhenDropped {
    explicit KillsAllWhenDropped(int* d) : drops(d) {}
    // A copy would run the destructor too and count a drop that never happened, so the object is
    // shared through a pointer instead.
    KillsAllWhenDropped(const KillsAllWhenDropped&) = delete;
    int* drops;
    ~KillsAllWhenDropped() {
        ++*drops;
        // Enters the library while it may be in the middle of dropping this callback, which is the
        // case that could break its own clean-up.
        Tween::KillAll();
    }
};

TEST_F(LifetimeTest, TheLibraryOfAnInnerRuntimeEndsWithItAndTheOuterOneGoesOn) {
    auto* group = MakeGroup("outer", 0);
    Tween::Fade(group, 1, 10);
    int drops = 0, calls = 0;
    Tween::Handle innerCall;
    {
        // Declared before the runtime that uses it, so it is destroyed after it.
        ManualClock innerClock;
        Runtime inner(innerClock);
        auto holder = std::make_shared<KillsAllWhenDropped>(&drops);
        innerCall = Tween::DelayedCall(5, [holder, &calls] { ++calls; });
        // Leaves the lambda as the sole owner, so the drop is counted exactly when the library
        // lets go of the callback.
        holder.reset();
        EXPECT_EQ(Tween::ActiveCount(), 1);  // the inner runtime's own library
        innerClock.Advance(0.25);
        inner.Tick();
        EXPECT_TRUE(innerCall.IsActive());
    }
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(innerCall.IsActive());
    // The inner library dropped its waiting call without running it, and the KillAll made during
    // that drop did not reach the outer fade.
    EXPECT_EQ(Tween::ActiveCount(), 1);  // the outer fade
    EXPECT_EQ(Tween::KillAll(), 1);
}

TEST_F(LifetimeTest, ANullTargetThrowsAMissingReferenceError) {
    // The cast gives the null pointer a type for choosing the overload. The error comes when the
    // tween is made, not on a later frame.
    EXPECT_THROW(Tween::Fade(static_cast<UI::CanvasGroup*>(nullptr), 1, 1), MissingReferenceError);
    auto* group = MakeGroup("group", 0);
    Ref<UI::CanvasGroup> ref(group);
    DestroyImmediate(group->gameObject());
    // A Ref to a destroyed object counts as null here, even though it was valid when it was taken.
    EXPECT_THROW(Tween::Fade(ref, 1, 1), MissingReferenceError);
}

}  // namespace
