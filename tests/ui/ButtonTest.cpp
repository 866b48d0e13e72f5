// The press widgets, driven through the event system.

#include <string>
#include <vector>

#include "ParamName.h"
#include "platform/gui/InputQueue.h"
#include "ui/ButtonBase.h"
#include "ui/DownButton.h"
#include "ui/HoldButton.h"
#include "ui/UITestScene.h"

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Drives the button widgets with pointer events and driver taps, and checks what they do to scale,
// sound, tint, position and listeners. A test makes its button through the fixture and sets its
// fields, then usually runs a frame to let the component start before it sends input. Listeners
// append words to one shared list, so comparing that list checks both which callbacks ran and in
// what order. The point below is where buttons are built and also where raw presses land, so the
// two must stay the same.
constexpr Vector2 kCentre{540, 960};

class ButtonTest : public UITestScene {
protected:
    // Adds the widget to a fresh image target and returns before any frame has run. The caller can
    // therefore still set fields such as clickScale that must be in place when the component
    // starts.
    template <class T>
    T* MakeButton(const std::string& name) {
        return MakeTarget(name, root, kCentre)->gameObject()->template AddComponent<T>();
    }
    // Queues the press and then runs one frame so that it is handled; without the frame, a check
    // right after would still see the old state. Up works the same way for the release.
    void Down() {
        UI::InputQueue::PointerDownCanvas(kCentre);
        Frame();
    }
    void Up() {
        UI::InputQueue::PointerUpCanvas(kCentre);
        Frame();
    }
    static Vector3 ScaleOf(Engine::Component* c) { return c->GetComponent<UI::RectTransform>()->localScale(); }

    // Listeners reach this list through the captured fixture. GoogleTest builds a new fixture for
    // each test, so it starts empty, but a test with several rounds has to clear it between them.
    std::vector<std::string> calls;
};

void ExpectScale(Vector3 actual, float expected, const char* why = "") {
    EXPECT_NEAR(actual.x, expected, 1e-4f) << why;
    EXPECT_NEAR(actual.y, expected, 1e-4f) << why;
}

TEST_F(ButtonTest, APressShrinksTheButtonByTheFixedStepAndReleaseRestoresIt) {
    auto* button = MakeButton<ButtonBase>("btn");
    // A rest scale other than 1 shows that the shrink is relative: the pressed size is 2 x 0.9 =
    // 1.8, not 0.9.
    button->GetComponent<UI::RectTransform>()->SetLocalScale({2, 2, 1});
    button->clickScale = 0.9f;
    button->onClick.AddListener([this] { calls.push_back("click"); });
    Frame();  // starts: the scale it has now is its rest scale

    // Frames of 1/30 s, fixed step 0.02 s: each frame advances the shrink by 0.02 of its 0.1 s.
    UI::InputQueue::PointerDownCanvas(kCentre);
    Frame(1.0 / 30.0);
    // The whole way is 2 - 1.8 = 0.2, and one step covers 0.02 / 0.1 = 0.2 of it, which gives
    // 1.96. The next frame brings it to 1.92.
    ExpectScale(ScaleOf(button), 2 - 0.2f * 0.2f, "one fixed step in, whatever the frame time");
    Frame(1.0 / 30.0);
    ExpectScale(ScaleOf(button), 2 - 0.2f * 0.4f);
    // Twelve steps in all make 0.24 s, well past the 0.1 s of the shrink, so a scale that failed
    // to stop would fall below 1.8.
    Frames(10, 1.0 / 30.0);
    ExpectScale(ScaleOf(button), 1.8f, "stops at originScale x clickScale");
    EXPECT_TRUE(calls.empty());

    UI::InputQueue::PointerUpCanvas(kCentre);
    Frame();
    // The full scale is back one frame after the release; unlike the shrink, the way back is not
    // animated.
    ExpectScale(ScaleOf(button), 2);
    EXPECT_EQ(calls, std::vector<std::string>{"click"});
}

TEST_F(ButtonTest, ClickScaleOneDoesNotAnimateButReleaseStillRestores) {
    auto* button = MakeButton<ButtonBase>("btn");
    button->clickScale = 1;
    Frame();
    Down();
    Frames(5);
    ExpectScale(ScaleOf(button), 1);
    // Changed by hand while the button is held, so that a release that restores the scale can be
    // told from one that leaves it alone.
    button->GetComponent<UI::RectTransform>()->SetLocalScale({1.5f, 1.5f, 1});
    Up();
    ExpectScale(ScaleOf(button), 1, "the release puts back originScale");
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableNeitherShrinksNorClicks) {
    auto* button = MakeButton<ButtonBase>("btn");
    button->onClick.AddListener([this] { calls.push_back("click"); });
    Frame();
    // Switched off after the start frame, so the press itself has to look at the current state.
    button->SetState(false);
    Down();
    Frames(10);
    ExpectScale(ScaleOf(button), 1);
    Up();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(soundManager->audio->isPlaying());
    button->SetState(true);
    EXPECT_TRUE(driver.Tap(button->gameObject()));
    EXPECT_EQ(calls, std::vector<std::string>{"click"});
}

struct OfflineCase {
    std::string what;
    // True stands for a button that needs the network: with true and NotReachable the click is
    // dropped, with false it goes through.
    bool ignoreInternet;
    Engine::System::NetworkReachability network;
    bool clicks;
};

class ButtonOfflineTest : public ButtonTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(ButtonOfflineTest, AButtonThatNeedsTheInternetDoesNothingOffline) {
    const OfflineCase& c = GetParam();
    reachability.state = c.network;
    auto* button = MakeButton<ButtonBase>("btn");
    button->IgnoreInternet = c.ignoreInternet;
    button->onClick.AddListener([this] { calls.push_back("click"); });
    Frame();
    // The tap has to be delivered in every case, offline too; what the cases differ in is whether
    // the listener runs.
    ASSERT_TRUE(driver.Tap(button->gameObject()));
    EXPECT_EQ(calls.size(), c.clicks ? 1u : 0u);
    EXPECT_TRUE(soundManager->audio->isPlaying()) << "the press sounds either way";
}

INSTANTIATE_TEST_SUITE_P(
    Network, ButtonOfflineTest,
    ::testing::Values(OfflineCase{"needs internet on wifi", true,
                                  Engine::System::NetworkReachability::ReachableViaLocalAreaNetwork, true},
                      OfflineCase{"needs internet on carrier", true,
                                  Engine::System::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                      OfflineCase{"needs internet offline", true, Engine::System::NetworkReachability::NotReachable,
                                  false},
                      OfflineCase{"works offline", false, Engine::System::NetworkReachability::NotReachable, true}),
    NameFromWhat());

TEST_F(ButtonTest, AClickPlaysTheSoundOfTheButtonsType) {
    struct Case {
        ButtonType type;
        Engine::Media::AudioClipPtr clip;
    };
    for (const Case& c : {Case{ButtonType::Normal, buttonClick}, Case{ButtonType::message, messageSound},
                          Case{ButtonType::endCall, endCallSound}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* button = MakeButton<ButtonBase>("btn");
        button->SetButtonType(c.type);
        Frame();
        driver.Tap(button->gameObject());
        EXPECT_EQ(soundManager->audio->clip(), c.clip);
        EXPECT_TRUE(soundManager->audio->isPlaying());
        // Each round builds its button at the same point under the same name, so the old one has
        // to be gone before the next tap.
        Engine::DestroyImmediate(button->gameObject());
    }
}

TEST_F(ButtonTest, ListenersAreAddedAndTakenBackByIdentity) {
    auto* button = MakeButton<ButtonBase>("btn");
    // Kept in variables because removal goes by identity: the action handed to RemoveEvent must be
    // the one that was added.
    UIAction a = [this] { calls.push_back("a"); };
    UIAction b = [this] { calls.push_back("b"); };
    EXPECT_FALSE(button->HasSubcriber());
    button->AddEvent(a);
    button->AddEvent(b);
    button->AddEvent(a);
    button->AddListener(a, false);  // no longer twice
    EXPECT_TRUE(button->HasSubcriber());
    Frame();
    driver.Tap(button->gameObject());
    // The action a was added first yet runs last, and once: adding it again moves it to the end
    // instead of keeping its old place.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    calls.clear();
    button->RemoveEvent(b);
    driver.Tap(button->gameObject());
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    calls.clear();
    // Both a and b are registered again here, so a reset that failed to clear the list would show
    // up as an extra call.
    button->AddEvent(b);
    button->AddListener(b, true);
    driver.Tap(button->gameObject());
    EXPECT_EQ(calls, std::vector<std::string>{"b"}) << "resetAll leaves only the new listener";
}

TEST_F(ButtonTest, SetColorTintsTheButtonsImage) {
    auto* button = MakeButton<ButtonBase>("btn");
    button->SetColor(Engine::Color::red());
    EXPECT_EQ(button->GetComponent<UI::Image>()->color(), Engine::Color::red());
    auto* bare = GameObject::Create("bare")->AddComponent<ButtonBase>();
    bare->SetColor(Engine::Color::red());  // no image: nothing to tint, no fault
}

TEST_F(ButtonTest, AHoldButtonClickedTwiceFiresOnceUntilReEnabled) {
    auto* button = MakeButton<HoldButton>("hold");
    button->onClick.AddListener([this] { calls.push_back("click"); });
    button->AddHoldEvent([this] { calls.push_back("hold"); });
    button->AddReleaseEvent([this] { calls.push_back("release"); });
    Frame();

    driver.Tap(button->gameObject());
    driver.Tap(button->gameObject());
    // Within one tap the click comes after the release. The second tap still reports hold and
    // release, but its click is held back.
    EXPECT_EQ(calls, (std::vector<std::string>{"hold", "release", "click", "hold", "release"}));

    calls.clear();
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    driver.Tap(button->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"hold", "release", "click"})) << "enabling again re-arms the click";

    calls.clear();
    // The tap before used up the click, so without this reset the last tap of the test would give
    // hold and release alone.
    button->ResetInvokeState();
    button->SetState(false);
    driver.Tap(button->gameObject());
    EXPECT_TRUE(calls.empty()) << "not interactable: no hold, release or click";
    button->SetState(true);
    driver.Tap(button->gameObject());
    EXPECT_EQ(calls, (std::vector<std::string>{"hold", "release", "click"}));
}

TEST_F(ButtonTest, AHoldButtonReleasedAfterItWasDisabledReportsNoRelease) {
    auto* button = MakeButton<HoldButton>("hold");
    button->AddReleaseEvent([this] { calls.push_back("release"); });
    Frame();
    Down();
    // The press was accepted while the button was still on; the release looks at the state again
    // and stays silent.
    button->SetState(false);
    Up();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, ADownButtonDragsItsTargetUnderTheFinger) {
    auto* handle = MakeButton<DownButton>("handle");
    UI::Image* target = MakeTarget("target", root, {100, 100}, {50, 50});
    // The target comes to lie under the finger, so it must not take the pointer hits meant for the
    // handle.
    target->SetRaycastTarget(false);
    handle->SetTarget(target->GetComponent<UI::RectTransform>());
    Frame();
    ASSERT_TRUE(driver.Drag(handle->gameObject(), {200, -300}));
    Vector2 at = target->GetComponent<UI::RectTransform>()->position();
    // The target ends at the finger, 540 + 200 = 740 and 960 - 300 = 660, and not at its own start
    // of (100, 100) plus the drag.
    EXPECT_NEAR(at.x, kCentre.x + 200, 1);
    EXPECT_NEAR(at.y, kCentre.y - 300, 1);
}

}  // namespace
