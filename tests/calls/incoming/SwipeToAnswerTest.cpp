// The first skin answers when its icon is swiped up: the finger goes down on the icon through
// the event system, the icon follows it up to 150 units above its rest, and letting go
// anywhere above the rest answers.

#include <algorithm>

#include "ParamName.h"
#include "calls/incoming/IncomingCallScene.h"

namespace {

// Notes the icon's height after every frame's updates, so a test sees the whole drag.
class HeightRecorder : public Engine::Component {
    ENGINE_TYPE("HeightRecorder")
public:
    Engine::Ref<UI::RectTransform> icon;
    float lowest = 1e9f, highest = -1e9f;

protected:
    void LateUpdate() override {
        if (!icon) return;
        lowest = std::min(lowest, icon->localPosition().y);
        highest = std::max(highest, icon->localPosition().y);
    }
};

struct SwipeCase {
    const char* what;
    float up;  // canvas units the finger moves up (down when negative)
    bool answers;
    float highestRise;  // above the rest, during the drag
};

class SwipeToAnswerTest : public IncomingCallScene, public ::testing::WithParamInterface<SwipeCase> {
protected:
    SwipeToAnswerTest() {
        hud->callType = CallType::voiceCall;  // the camera plays no part here
        call->SetUpUI(0);
        hud->OpenCall();
        RunFor(1);
        skin = Skin("WhatApps")->GetComponent<WhatAppsUI>();
        recorder = Engine::GameObject::Create("Recorder")->AddComponent<HeightRecorder>();
        recorder->icon = skin->Icon;
    }

    WhatAppsUI* skin = nullptr;
    HeightRecorder* recorder = nullptr;
};

TEST_P(SwipeToAnswerTest, TheIconAnswersOnlyAboveItsRestAndNeverRisesMoreThan150) {
    const SwipeCase& c = GetParam();
    float rest = skin->Icon->localPosition().y;
    EXPECT_FLOAT_EQ(skin->initY, rest);
    ASSERT_TRUE(driver.Drag(skin->Icon->gameObject(), {0, c.up}, 0.5));
    EXPECT_NEAR(recorder->highest - rest, c.highestRise, 0.01f);
    EXPECT_GE(recorder->lowest, rest);
    EXPECT_FLOAT_EQ(skin->Icon->localPosition().y, rest);  // back at rest either way
    EXPECT_FALSE(skin->checkCAll);
    if (c.answers) {
        EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
    } else {
        EXPECT_EQ(hud->current.Get(), hud->Call.Get());
        EXPECT_TRUE(skin->vector->activeInHierarchy());
        EXPECT_EQ(vibrator.calls.back().cancel, false);  // still ringing
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, SwipeToAnswerTest,
                         ::testing::Values(SwipeCase{"released at rest", 0, false, 0},
                                           SwipeCase{"pulled down", -120, false, 0},
                                           SwipeCase{"one unit up", 1, true, 1}, SwipeCase{"half way up", 75, true, 75},
                                           SwipeCase{"far beyond the top", 600, true, WhatAppsUI::kSwipeRange}),
                         NameFromWhat());

class SwipeHintTest : public SwipeToAnswerTest {};

TEST_F(SwipeHintTest, TheHintHidesWhileTheFingerIsDown) {
    ASSERT_TRUE(skin->vector->activeInHierarchy());
    Engine::Vector2 at = skin->Icon->position();
    UI::InputQueue::PointerDownCanvas(at);
    Frame();
    EXPECT_TRUE(skin->checkCAll);
    EXPECT_FALSE(skin->vector->activeInHierarchy());
    UI::InputQueue::PointerUpCanvas(at);
    Frame();
    EXPECT_TRUE(skin->vector->activeInHierarchy());
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
}

// A finger still holding the icon up when the unanswered call declines itself: letting go
// then must not answer the declined call (its decline would end the running call later).
TEST_F(SwipeHintTest, LettingGoAfterTheCallDeclinedItselfDoesNotAnswer) {
    Engine::Vector2 at = skin->Icon->position();
    UI::InputQueue::PointerDownCanvas(at);
    Frame();
    UI::InputQueue::PointerMoveCanvas(at + Engine::Vector2{0, 80});
    RunFor(29.5);  // the call declines itself 30 s after it opened
    ASSERT_TRUE(call->screenDecline->gameObject()->activeInHierarchy());
    UI::InputQueue::PointerUpCanvas(at + Engine::Vector2{0, 80});
    Frames(2);
    EXPECT_NE(hud->current.Get(), hud->ScreenCalling.Get());
    RunFor(8);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
}

}  // namespace
