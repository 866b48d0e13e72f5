// The component that plays a tween set up by data on its own object.
#include "TweenFixture.h"
#include "platform/tween/TweenAnimation.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;
using Tween::LoopType;
using Tween::TweenAnimation;

namespace {

// Each pulse goes from scale 1 to 1.5 in 1 s, so a frame of 0.25 s changes it by 0.125. The
// expected values below count in those steps.
class TweenAnimationTest : public TweenFixture {
protected:
    // An icon with an endless yoyo pulse, configured after it is added, as a scene builder does.
    TweenAnimation* MakePulse(UI::RectTransform* rt) {
        // The fields can be set after the component is added because the tween is made in Start,
        // on the first frame, and not here.
        auto* anim = rt->gameObject()->AddComponent<TweenAnimation>();
        anim->animationType = TweenAnimation::Kind::Scale;
        anim->endValueV3 = {1.5f, 1.5f, 1.5f};
        anim->duration = 1;
        anim->easeType = Ease::Linear;
        anim->loops = -1;
        anim->loopType = LoopType::Yoyo;
        return anim;
    }
};

TEST_F(TweenAnimationTest, PlaysOnEnableWithTheFieldsSetAfterItWasAdded) {
    auto* rt = MakeRect("icon");
    auto* anim = MakePulse(rt);
    Frame(0.25);  // Start makes the tween; it runs from the next frame
    EXPECT_EQ(rt->localScale().x, 1.0f);
    Frames(2, 0.25);
    EXPECT_NEAR(rt->localScale().x, 1.25f, 1e-5f);
    Frames(4, 0.25);  // on its way back
    EXPECT_NEAR(rt->localScale().x, 1.25f, 1e-5f);
    EXPECT_TRUE(anim->IsPlaying());
}

// The pause comes at 0.5 s of tween time. Two frames of Play bring it to 1 s and the peak of 1.5;
// a Play that started over each time would stay at 1.125.
TEST_F(TweenAnimationTest, PauseHoldsPlayRunsOnAndPlayingAgainChangesNothing) {
    auto* rt = MakeRect("icon");
    auto* anim = MakePulse(rt);
    Frames(3, 0.25);
    anim->Pause();
    Frames(4, 0.25);
    EXPECT_NEAR(rt->localScale().x, 1.25f, 1e-5f);
    for (int i = 0; i < 2; ++i) {
        anim->Play();  // called every frame, as a screen may
        Frame(0.25);
    }
    EXPECT_NEAR(rt->localScale().x, 1.5f, 1e-5f);
    // Restart sets the start value at once, without a frame, and the next frame already moves.
    anim->Restart();
    EXPECT_EQ(rt->localScale().x, 1.0f);
    Frame(0.25);
    EXPECT_NEAR(rt->localScale().x, 1.125f, 1e-5f);
}

TEST_F(TweenAnimationTest, DisablingPausesAndEnablingPlaysOn) {
    auto* rt = MakeRect("icon");
    MakePulse(rt);
    Frames(3, 0.25);
    rt->gameObject()->SetActive(false);
    Frames(4, 0.25);
    EXPECT_NEAR(rt->localScale().x, 1.25f, 1e-5f);
    rt->gameObject()->SetActive(true);
    Frame(0.25);
    EXPECT_NEAR(rt->localScale().x, 1.375f, 1e-5f);
}

TEST_F(TweenAnimationTest, APathAnimationReportsItsDurationAndCallsItsCompletionHookOnce) {
    auto* rt = MakeRect("letter");
    auto* anim = rt->gameObject()->AddComponent<TweenAnimation>();
    anim->animationType = TweenAnimation::Kind::Path;
    anim->waypoints = {{0, 100}, {200, 100}};
    anim->pathType = Tween::PathType::CatmullRom;
    anim->duration = 2;
    int completes = 0;
    anim->onComplete = [&] { ++completes; };
    // The duration can be asked for before any frame has run, so before the tween is made.
    EXPECT_EQ(anim->GetDuration(), 2.0f);
    // One frame for Start, eight for the 2 s path and one to spare.
    Frames(10, 0.25);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{200, 100}));
    EXPECT_EQ(completes, 1);
    anim->Play();  // finished: nothing happens
    Frames(4, 0.25);
    EXPECT_EQ(completes, 1);
    // Rewind still works after completion and puts the object back where the path began.
    anim->Rewind();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(TweenAnimationTest, AFadeUsesTheCanvasGroupWhenThereIsOneAndTheColourOfTheGraphicOtherwise) {
    auto* group = MakeGroup("panel", 1);
    auto* image = MakeRect("dot")->gameObject()->AddComponent<UI::Image>();
    // Both objects get the same settings; only the component they carry decides what fades.
    for (GameObject* go : {group->gameObject(), image->gameObject()}) {
        auto* anim = go->AddComponent<TweenAnimation>();
        anim->animationType = TweenAnimation::Kind::Fade;
        anim->endValueFloat = 0;
        anim->duration = 0.5f;
    }
    Frames(3, 0.25);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(image->color().a, 0.0f);
}

// The object has no graphic to colour, so the only trace is the log message: no tween is made and
// nothing plays.
TEST_F(TweenAnimationTest, AnAnimationWithoutWhatItNeedsSaysSoAndDoesNothing) {
    auto* go = GameObject::Create("bare");
    auto* anim = go->AddComponent<TweenAnimation>();
    anim->animationType = TweenAnimation::Kind::Color;
    Frames(2, 0.25);
    EXPECT_TRUE(log->Contains("the Color animation of bare needs a graphic"));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Play is called between frames, so all three frames count: 0.75 s gives 1.375. A tween made in
// Start would have used the first of them.
TEST_F(TweenAnimationTest, NotPlayedOnEnableItWaitsForPlay) {
    auto* rt = MakeRect("icon");
    auto* anim = MakePulse(rt);
    anim->playOnEnable = false;
    Frames(4, 0.25);
    EXPECT_EQ(rt->localScale().x, 1.0f);
    anim->Play();
    Frames(3, 0.25);
    EXPECT_NEAR(rt->localScale().x, 1.375f, 1e-5f);  // made by Play, running from the next frame
}

// The pulse loops without end, so the count can fall to 0 only because its object was destroyed.
TEST_F(TweenAnimationTest, DestroyingTheObjectEndsItsTween) {
    auto* rt = MakeRect("icon");
    MakePulse(rt);
    Frames(2, 0.25);
    EXPECT_EQ(Tween::ActiveCount(), 1);
    Destroy(rt->gameObject());
    Frame(0.25);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
