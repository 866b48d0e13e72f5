/*
 * Drives toggles, sliders and a scroll view through pointer events in canvas coordinates and
 * through their setters, then checks their state and what their listeners heard. MakeToggle and
 * MakeSlider place a control at a known spot and record its notifications in changes or values.
 * Where a test queues pointer events itself, it runs a frame after each one, since the control
 * reacts only then.
 */
#include "UIFixture.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/ToggleGroup.h"

using namespace Engine;
using namespace UI;

namespace {

class Controls : public UIFixture {
protected:
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group) {
        GameObject* go = Factory::CreateUIObject(name, root);
        Factory::Place(go, {0, 0}, {0, 0}, {x, 500}, {100, 100});
        go->AddComponent<Image>();
        auto* t = go->AddComponent<Toggle>();
        Image* check = Factory::CreateImage("Checkmark", go);
        // Keeps the check mark out of hit testing, so a tap lands on the toggle's own image.
        check->SetRaycastTarget(false);
        t->SetGraphic(check);
        t->SetGroup(group);
        // Added after the group is set, so a change caused by joining the group would not be
        // recorded.
        t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    Slider* MakeSlider(float min, float max, bool whole) {
        GameObject* go = Factory::CreateUIObject("Slider", root);
        Factory::Place(go, {0, 0}, {0, 0}, {100, 800}, {1000, 60},
                       {0, 0});                                      // track from x 100 to 1100... of the canvas
        go->GetComponent<RectTransform>()->SetSizeDelta({800, 60});  // x 100 to 900
        go->AddComponent<Image>();
        auto* s = go->AddComponent<Slider>();
        s->SetMinValue(min);
        s->SetMaxValue(max);
        s->SetWholeNumbers(whole);
        GameObject* fill = Factory::CreateUIObject("Fill", go);
        // The fill spans the track by its anchors, and the slider moves the right one: anchorMax.x
        // equals the normalised value, which the tests read back.
        s->SetFillRect(Factory::Place(fill, {0, 0}, {0, 1}, {0, 0}, {0, 0}));
        s->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        values.clear();
        return s;
    }

    std::vector<std::string> changes;
    std::vector<float> values;
};

TEST_F(Controls, ToggleGroupKeepsOneOn) {
    GameObject* groupObject = Factory::CreateUIObject("Choices", root);
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* naughty = MakeToggle("naughty", 200, group);
    Toggle* nice = MakeToggle("nice", 500, group);
    EXPECT_FALSE(group->AnyTogglesOn());

    TapCanvas({200, 500});
    TapCanvas({500, 500});
    EXPECT_FALSE(naughty->isOn());
    EXPECT_TRUE(nice->isOn());
    // The toggle that loses its place reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"naughty on", "naughty off", "nice on"}));
    // The check mark shows the state through its alpha, 0 for off and 1 for on.
    EXPECT_EQ(naughty->graphic()->tint().a, 0.0f);
    EXPECT_EQ(nice->graphic()->tint().a, 1.0f);

    // Tapping the one that is on leaves it on, unless the group allows switching off.
    changes.clear();
    TapCanvas({500, 500});
    EXPECT_TRUE(nice->isOn());
    EXPECT_TRUE(changes.empty());
    group->allowSwitchOff = true;
    TapCanvas({500, 500});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Turning one on from code turns the other off too; without notifying, neither change
    // is heard.
    naughty->SetIsOn(true);
    EXPECT_EQ(changes.back(), "naughty on");
    nice->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(naughty->isOn());
    EXPECT_TRUE(nice->isOn());
    EXPECT_EQ(changes.back(), "naughty on");
    // allowSwitchOff is still true from the step above when all toggles are turned off here.
    group->SetAllTogglesOff();
    EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(Controls, SliderWithWholeNumbersSnapsAndReportsEachChange) {
    Slider* s = MakeSlider(0, 10, true);
    // A press at 37 % of the track picks the nearest whole value.
    InputQueue::PointerDownCanvas({100 + 0.37f * 800, 830});
    Frame();
    // 0.37 of the range 0 to 10 is 3.7, which rounds to 4.
    EXPECT_EQ(s->value(), 4);
    // Dragging within the same whole value reports nothing new.
    InputQueue::PointerMoveCanvas({100 + 0.42f * 800, 830});
    Frame();
    InputQueue::PointerMoveCanvas({100 + 0.9f * 800, 830});
    Frame();
    InputQueue::PointerMoveCanvas({2000, 830});  // past the end clamps
    Frame();
    InputQueue::PointerUpCanvas({2000, 830});
    Frame();
    // The move to 0.42 gives 4.2, which rounds to the 4 already held and adds no entry; 0.9 gives
    // 9, and the move past the end gives 10.
    EXPECT_EQ(values, (std::vector<float>{4, 9, 10}));
    EXPECT_NEAR(s->fillRect()->anchorMax().x, 1, 1e-6);

    s->SetValue(3.4f);
    EXPECT_EQ(s->value(), 3);
    EXPECT_NEAR(s->normalizedValue(), 0.3f, 1e-6);
    // The fill follows the stored 3, not the 3.4 that was passed in.
    EXPECT_NEAR(s->fillRect()->anchorMax().x, 0.3f, 1e-6);
    s->SetValueWithoutNotify(7);
    // The last entry is still the 3 from SetValue, as the 7 was set without notifying.
    EXPECT_EQ(values.back(), 3);
    EXPECT_EQ(s->value(), 7);
}

TEST_F(Controls, SliderWithoutWholeNumbersKeepsFractions) {
    Slider* s = MakeSlider(60, 120, false);
    TapCanvas({100 + 0.25f * 800, 830});
    // A quarter of the way from 60 to 120 is 60 + 0.25 * 60 = 75.
    EXPECT_NEAR(s->value(), 75, 1e-3);
    s->SetWholeNumbers(true);
    // Turning whole numbers on also rounds the value already held, so an exact comparison holds
    // where the tap needed a tolerance.
    EXPECT_EQ(s->value(), 75);
    s->SetValue(200);
    EXPECT_EQ(s->value(), 120);
    // A slider that cannot be used ignores the finger.
    s->SetInteractable(false);
    // A tap at the start of the track would set 60 if the slider still listened.
    TapCanvas({100, 830});
    EXPECT_EQ(s->value(), 120);
}

TEST_F(Controls, ScrollViewReportsItsNormalisedPositionWhenTheContentMoves) {
    ScrollRect* scroll = Factory::CreateScrollView("List", root);
    Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 800});
    // Without inertia the content stops with the finger, so the last position does not depend on
    // how many frames follow.
    scroll->inertia = false;
    scroll->content()->SetSizeDelta({0, 2800});  // 2000 hidden
    std::vector<Vector2> reported;
    scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
    Frame();
    Frame();
    // Whatever the first layout reported is taken as the baseline; only reports beyond it count.
    size_t settled = reported.size();
    Frame();
    EXPECT_EQ(reported.size(), settled);  // no report while nothing moves

    scroll->SetVerticalNormalizedPosition(0.25f);
    // No frame has run since the setter, so the report comes from the call itself.
    ASSERT_GT(reported.size(), settled);
    EXPECT_NEAR(reported.back().y, 0.25f, 1e-4);
    // The normalised position is 1 at the top and 0 at the bottom, so 0.25 leaves 0.75 * 2000 =
    // 1500 scrolled away.
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 1500, 1e-2);

    // A drag reports as it goes; the content stays inside its bounds.
    reported.clear();
    // The finger moves up by 1000, but only 500 of the hidden 2000 are left below, so the content
    // stops at its end and the position at 0.
    InputQueue::PointerDownCanvas({540, 700});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        InputQueue::PointerMoveCanvas({540, 700 + 100.0f * i});
        Frame();
    }
    InputQueue::PointerUpCanvas({540, 1700});
    Frame();
    // Moves of 100 use up those 500 about half way through the drag; after that nothing moves, and
    // ten reports cannot be expected.
    ASSERT_GE(reported.size(), 5u);
    EXPECT_NEAR(reported.back().y, 0, 1e-4);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i].y, reported[i - 1].y);
}

}  // namespace
