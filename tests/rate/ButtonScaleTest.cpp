// The press feel of the rating sheet's buttons, driven by real pointer input on the manual
// clock.

#include <gtest/gtest.h>

#include "platform/gui/Button.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/RectTransform.h"
#include "rate/ButtonScale.h"
#include "ui/UITestScene.h"

namespace {

class ButtonScaleTest : public UITestScene {
protected:
    ButtonScaleTest() {
        UI::Image* image = MakeTarget("Star", root, {540, 960}, {200, 200});
        image->gameObject()->AddComponent<UI::Button>();
        scale = image->gameObject()->AddComponent<Zeph::Rate::ButtonScale>();
        rect = UI::RectTransform::Of(image->gameObject());
        Frame();
    }
    float Scale() const { return rect->localScale().x; }

    Zeph::Rate::ButtonScale* scale = nullptr;
    UI::RectTransform* rect = nullptr;
};

TEST_F(ButtonScaleTest, GrowsWhileHeldAndFollowsTheFingerOffAndBackOn) {
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    UI::InputQueue::PointerDownCanvas({540, 960});
    // 1.0 to 1.1 at one scale unit a second: a tenth of a second.
    RunFor(0.05);
    EXPECT_GT(Scale(), 1.02f);
    EXPECT_LT(Scale(), 1.08f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    EXPECT_TRUE(scale->isDown());

    // Sliding off shrinks it back, sliding on again grows it, lifting ends the press.
    UI::InputQueue::PointerMoveCanvas({100, 100});
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    UI::InputQueue::PointerMoveCanvas({540, 960});
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.1f);
    UI::InputQueue::PointerUpCanvas({540, 960});
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(scale->isDown());

    // Passing over it without a press does nothing.
    UI::InputQueue::PointerMoveCanvas({100, 100});
    UI::InputQueue::PointerMoveCanvas({540, 960});
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
