/*
 * Tests the animator as a state machine that hands each state's pose function a normalised time.
 * MakePanel builds a looping state of one second, a half-second state that hands over to it, and a
 * half-second state that holds its end. Poses and finished states are noted in poses and ended;
 * the tests step frames of chosen lengths and compare both lists.
 */
#include "UIFixture.h"
#include "platform/gui/Animator.h"

using namespace Engine;
using namespace UI;

namespace {

class AnimatorFixture : public UIFixture {
protected:
    Animator* MakePanel() {
        GameObject* go = Factory::CreateUIObject("PanelHandle", root);
        Animator* a = go->AddComponent<Animator>();
        // Added first and thereby the default state: it is entered when nothing else was played,
        // and again after the object is re-enabled.
        a->AddState({"PanelIdle", 1, true, {}, [this](float t) { poses.push_back("idle " + Fmt(t)); }});
        a->AddState(
            {"PanelHandleApear", 0.5f, false, "PanelIdle", [this](float t) { poses.push_back("in " + Fmt(t)); }});
        a->AddState({"PanelHandleDisapear", 0.5f, false, {}, [this](float t) { poses.push_back("out " + Fmt(t)); }});
        a->onStateEnd.AddListener([this](const std::string& s) { ended.push_back(s); });
        return a;
    }
    // Rounds to whole hundredths, so 0.5 reads "50" and float noise cannot upset the comparisons.
    static std::string Fmt(float t) { return std::to_string(static_cast<int>(std::lround(t * 100))); }

    std::vector<std::string> poses, ended;
};

TEST_F(AnimatorFixture, EntersTheDefaultStateBeforeItsFirstFrame) {
    Animator* a = MakePanel();
    EXPECT_EQ(a->currentState(), "");
    Frame();
    EXPECT_EQ(a->currentState(), "PanelIdle");
    EXPECT_TRUE(a->isPlaying());
    ASSERT_FALSE(poses.empty());
    EXPECT_EQ(poses.front(), "idle 0");
}

TEST_F(AnimatorFixture, StateRunsForItsDurationThenHandsOver) {
    Animator* a = MakePanel();
    a->Play("PanelHandleApear");  // played before the first frame: the default does not override it
    // Drops whatever was posed up to here, so the list begins with the first frame.
    poses.clear();
    Frame(0.25);
    EXPECT_EQ(a->currentState(), "PanelHandleApear");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
    EXPECT_EQ(poses.back(), "in 50");
    Frame(0.3);  // 0.05 s into the next state
    EXPECT_EQ(ended, std::vector<std::string>{"PanelHandleApear"});
    EXPECT_EQ(a->currentState(), "PanelIdle");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("PanelIdle"));
    // 0.25 s and 0.3 s make 0.55 s, which is 0.05 s more than the first state lasts; the next
    // lasts one second, so that rest is 0.05 of it.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.05f, 1e-4);
    // The end pose of the first state was shown before the hand-over.
    EXPECT_EQ(poses, (std::vector<std::string>{"in 50", "in 100", "idle 5"}));
}

TEST_F(AnimatorFixture, NonLoopingStateHoldsItsEndAndLoopsCountTurns) {
    Animator* a = MakePanel();
    Frame();
    a->Play("PanelHandleDisapear");
    Frame(0.3);
    Frame(0.3);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->currentState(), "PanelHandleDisapear");
    // 0.6 s have passed in a state of 0.5 s, and the time is held at exactly 1 instead of running
    // on to 1.2.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    EXPECT_EQ(poses.back(), "out 100");
    Frame(0.3);
    EXPECT_EQ(ended, std::vector<std::string>{"PanelHandleDisapear"});  // reported once

    a->Play("PanelIdle");
    for (int i = 0; i < 10; ++i) Frame(0.25);
    EXPECT_TRUE(a->isPlaying());
    // Ten frames of 0.25 s are 2.5 turns of the one-second loop. The state info keeps the whole
    // turns, while the pose function gets only the fraction, 0.5.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 2.5f, 1e-4);
    EXPECT_EQ(poses.back(), "idle 50");
}

TEST_F(AnimatorFixture, PlayRestartsUnknownStatesAreLoggedAndReenablingResets) {
    ScopedLogCapture log;
    Animator* a = MakePanel();
    Frame();
    a->Play("PanelHandleApear");
    Frame(0.2);
    // The state is already running, at 0.2 s of 0.5 s or 0.4; playing it again with an offset
    // moves it to 0.5 at once.
    a->Play("PanelHandleApear", 0.5f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
    a->Play("Nope");
    EXPECT_EQ(a->currentState(), "PanelHandleApear");
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no state named \"Nope\""));
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->currentState(), "PanelIdle");
}

TEST_F(AnimatorFixture, UnscaledAnimatorRunsWhileTimeIsStopped) {
    Animator* a = MakePanel();
    Animator* b = MakePanel();
    b->updateMode = Animator::UpdateMode::UnscaledTime;
    Frame();
    a->Play("PanelHandleDisapear");
    b->Play("PanelHandleDisapear");
    Time::SetTimeScale(0);
    Frame(0.25);
    // Put back before the checks, so nothing after them runs on stopped time.
    Time::SetTimeScale(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0, 1e-4);
    EXPECT_NEAR(b->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
}

}  // namespace
