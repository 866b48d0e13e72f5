// The call's control bar: the layout per skin, the camera toggle and its slide, the microphone
// icons and the hang-up tint.

#include "calls/calling/CallingTestScene.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputQueue.h"

namespace {

// Reads the bar's two rows of places. The tests use slots 0 to 3 for the row with the camera on
// and off-slots 0 to 2 for the row without the flip button. Both helpers return current positions,
// so moved slots are seen at once.
class UIButtonAnimTest : public CallingTestScene {
protected:
    void SetUp() override { BuildCallingHub(); }
    Engine::Vector2 Slot(int i) const { return Bar()->listbtnPos[i]->position(); }
    Engine::Vector2 OffSlot(int i) const { return Bar()->listbtnPosCamOff[i]->position(); }
    float IconAlpha(const Engine::Ref<ButtonBase>& button) const {
        return button->gameObject()->GetChild(0)->GetComponent<UI::Image>()->color().a;
    }
};

TEST_F(UIButtonAnimTest, VoiceCallStartsCameraOffWithThreeButtonsInTheCameraOffSlots) {
    for (int appId : {0, 1, 2}) {
        SCOPED_TRACE(appId);
        ASSERT_TRUE(Call(0, CallType::voiceCall, appId));
        UIButtonAnim* bar = Bar();
        EXPECT_TRUE(bar->X->gameObject()->activeSelf());
        // Read with no wait after answering: the state must be right at once, while the buttons
        // may still be sliding.
        EXPECT_TRUE(bar->turnOff);
        RunFor(0.7);
        EXPECT_FALSE(bar->btnCamSwipe->gameObject()->activeSelf());
        EXPECT_LT(Distance(Where(bar->btnVideoCall), OffSlot(0)), 0.5f);
        EXPECT_LT(Distance(Where(bar->btnMicro), OffSlot(1)), 0.5f);
        EXPECT_LT(Distance(Where(bar->btnEndCall), OffSlot(2)), 0.5f);
        driver.Tap(bar->btnEndCall->gameObject());
        RunFor(0.5);
    }
}

// camera, micro and flip are indexes into listbtnPos; hang-up is not listed because all three
// skins here put it in slot 3.
struct SkinLayout {
    const char* name;
    int appId;
    int camera, micro, flip;
    // labels stands for the round-button look: it expects the label inside the flip icon and an
    // opaque back on the microphone button.
    bool labels, plates;
};

class SkinLayoutTest : public UIButtonAnimTest, public ::testing::WithParamInterface<SkinLayout> {};

TEST_P(SkinLayoutTest, VideoCallPutsTheButtonsInTheSkinsSlots) {
    const SkinLayout& skin = GetParam();
    ASSERT_TRUE(Call(0, CallType::videoCall, skin.appId));
    RunFor(0.5);
    UIButtonAnim* bar = Bar();
    EXPECT_FALSE(bar->X->gameObject()->activeSelf());
    EXPECT_FALSE(bar->turnOff);
    EXPECT_LT(Distance(Where(bar->btnVideoCall), Slot(skin.camera)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnMicro), Slot(skin.micro)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnCamSwipe), Slot(skin.flip)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnEndCall), Slot(3)), 0.5f);
    EXPECT_EQ(bar->horizontalLayoutGroupCamShow->spacing, skin.appId == 1 ? -220 : -50);
    EXPECT_EQ(bar->btnCamSwipe->gameObject()->GetChild(0)->GetChild(0)->activeSelf(), skin.labels);
    EXPECT_EQ(bar->btnMicro->GetComponent<UI::Image>()->color().a, skin.labels ? 1 : 0);
    EXPECT_EQ(bar->bgWhatApps->activeSelf(), skin.appId == 0);
    EXPECT_EQ(bar->bgFacebook->activeSelf(), skin.appId == 1);
    if (skin.appId == 0) {
        EXPECT_EQ(bar->background->sizeDelta(), bar->rect->rect().size());
    }
    EXPECT_TRUE(bar->addEvent);
}

// Read as slot orders, the rows give flip, camera, microphone, hang-up for green and sky, and
// camera, microphone, flip, hang-up for violet.
INSTANTIATE_TEST_SUITE_P(Skins, SkinLayoutTest,
                         ::testing::Values(SkinLayout{"GreenChat", 0, 1, 2, 0, false, true},
                                           SkinLayout{"VioletChat", 1, 0, 1, 2, false, true},
                                           SkinLayout{"SkyChat", 2, 1, 2, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIButtonAnimTest, CameraToggleSlidesOutAndBack) {
    ASSERT_TRUE(Call(0, CallType::videoCall, 0));
    RunFor(0.5);
    UIButtonAnim* bar = Bar();
    ASSERT_TRUE(driver.Tap(bar->btnVideoCall->gameObject())) << driver.lastError();
    EXPECT_TRUE(bar->X->gameObject()->activeSelf());
    RunFor(0.7);
    EXPECT_FALSE(bar->btnCamSwipe->gameObject()->activeSelf());
    EXPECT_LT(Distance(Where(bar->btnMicro), OffSlot(1)), 0.5f);
    ASSERT_TRUE(driver.Tap(bar->btnVideoCall->gameObject())) << driver.lastError();
    EXPECT_FALSE(bar->X->gameObject()->activeSelf());
    // On the way back the flip button must be active before the slide runs, or there would be
    // nothing to move and show; its icon has reached full alpha by the end.
    EXPECT_TRUE(bar->btnCamSwipe->gameObject()->activeSelf());
    RunFor(0.8);
    EXPECT_LT(Distance(Where(bar->btnVideoCall), Slot(1)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnMicro), Slot(2)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnEndCall), Slot(3)), 0.5f);
    EXPECT_FLOAT_EQ(IconAlpha(bar->btnCamSwipe), 1);
}

TEST_F(UIButtonAnimTest, NewToggleKillsThePendingSlideStep) {
    ASSERT_TRUE(Call(0, CallType::videoCall, 0));
    RunFor(0.5);
    UIButtonAnim* bar = Bar();
    const Engine::Vector2 start = Where(bar->btnMicro);
    bar->OnBtnCamOff();  // off: the slide waits 0.1 s
    Frames(2);
    bar->OnBtnCamOff();  // on again before the slide began
    // The largest distance is kept because the final position alone would hide a short trip: a
    // slide out and back ends where it began. 60 frames of 1/60 s watch one second, well past the
    // 0.1 s wait.
    float farthest = 0;
    for (int i = 0; i < 60; ++i) {
        Frame(1.0 / 60);
        farthest = std::max(farthest, Distance(Where(bar->btnMicro), start));
    }
    // Only the second toggle's slide ran, back to where the microphone already was.
    EXPECT_LT(farthest, 0.5f);
    EXPECT_FALSE(bar->turnOff);
}

TEST_F(UIButtonAnimTest, SkinOnePlateSizeIsWorkedOutOnce) {
    ASSERT_TRUE(Call(0, CallType::videoCall, 1));
    RunFor(0.5);
    UIButtonAnim* bar = Bar();
    const Engine::Vector2 end = UI::RectTransform::Of(bar->btnEndCall->gameObject())->rect().size();
    // The width runs from the first slot's centre to the last, plus half a button at each end,
    // plus 80; the height is a button plus 40. Slots 600 apart and a 150 x 150 button would give
    // 830 x 190.
    const Engine::Vector2 expected{std::fabs(Slot(0).x - Slot(3).x) + end.x + 80, end.y + 40};
    EXPECT_EQ(bar->fbSizeBG, expected);
    EXPECT_EQ(bar->background->sizeDelta(), expected);
    driver.Tap(bar->btnEndCall->gameObject());
    RunFor(0.5);

    // The slots move (a narrower row), yet the next call keeps the first size.
    bar->listButtonPosition->SetSizeDelta({600, bar->listButtonPosition->sizeDelta().y});
    ASSERT_TRUE(Call(0, CallType::videoCall, 1));
    RunFor(0.5);
    // Proves that the narrower row would give another width, so the two checks below can pass only
    // if the stored size is used again.
    EXPECT_NE(std::fabs(Slot(0).x - Slot(3).x) + end.x + 80, expected.x);
    EXPECT_EQ(bar->fbSizeBG, expected);
    EXPECT_EQ(bar->background->sizeDelta(), expected);
}

TEST_F(UIButtonAnimTest, MicrophoneSwapsItsIcons) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    UIButtonAnim* bar = Bar();
    Engine::GameObject* mic = bar->btnMicro->gameObject();
    EXPECT_TRUE(mic->GetChild(0)->activeSelf());
    EXPECT_FALSE(mic->GetChild(1)->activeSelf());
    ASSERT_TRUE(driver.Tap(mic)) << driver.lastError();
    EXPECT_TRUE(bar->muteMic);
    EXPECT_FALSE(mic->GetChild(0)->activeSelf());
    EXPECT_TRUE(mic->GetChild(1)->activeSelf());
    ASSERT_TRUE(driver.Tap(mic));
    EXPECT_TRUE(mic->GetChild(0)->activeSelf());
}

TEST_F(UIButtonAnimTest, HangUpIconDarkensWhilePressed) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    auto* icon = Bar()->btnEndCall->gameObject()->GetChild(0)->GetComponent<UI::Image>();
    Engine::Vector2 at = Where(Bar()->btnEndCall);
    // A tap would press and release in one go; the press is held here because the dark tint shows
    // only while the finger is down. A frame is run after each event so that it takes effect.
    UI::InputQueue::PointerDownCanvas(at, 0);
    Frames(1);
    EXPECT_EQ(icon->color(), Engine::Color::FromBytes(0xA2, 0xA2, 0xA2));
    UI::InputQueue::PointerUpCanvas(at, 0);
    Frames(1);
    EXPECT_EQ(icon->color(), Engine::Color::white());
}

}  // namespace

namespace {

// The first skin's row with its bar changed: round buttons, the camera last.
std::string SkinsWithAnotherBar() {
    // Starts from the small catalogue and changes its first row alone. That row's slots were
    // camera 1, micro 2, flip 0, end 3, so with 3, 0, 1, 2 no button keeps its place and a bar
    // with fixed places would fail for each of the four.
    Engine::System::Json skins = Engine::System::JsonText::Parse(SmallCallSkins()).value();
    skins["skins"][0]["bar"] = "buttons";
    skins["skins"][0]["slots"] =
        Engine::System::JsonText::Parse(R"({"camera": 3, "micro": 0, "flip": 1, "end": 2})").value();
    return skins.dump();
}

// The changed catalogue goes to the base constructor because the content has to be in place before
// the hub is built from it.
class SkinRowBarTest : public CallingTestScene {
protected:
    SkinRowBarTest() : CallingTestScene(true, false, SkinsWithAnotherBar()) { BuildCallingHub(); }
    Engine::Vector2 Slot(int i) const { return Bar()->listbtnPos[i]->position(); }
};

TEST_F(SkinRowBarTest, TheBarTakesItsSlotsAndLookFromTheSkinsRow) {
    ASSERT_TRUE(Call(0, CallType::videoCall, 0));
    RunFor(0.5);
    UIButtonAnim* bar = Bar();
    EXPECT_LT(Distance(Where(bar->btnVideoCall), Slot(3)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnMicro), Slot(0)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnCamSwipe), Slot(1)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnEndCall), Slot(2)), 0.5f);
    // The app id is still 0, which has a plate in the unchanged row, so this shows that the look
    // follows the row's bar value and not the app id.
    EXPECT_FALSE(bar->bgWhatApps->activeSelf()) << "round buttons stand on no plate";
    EXPECT_FALSE(bar->bgFacebook->activeSelf());
    EXPECT_EQ(bar->btnMicro->GetComponent<UI::Image>()->color().a, 1) << "and show their round backs";
    EXPECT_TRUE(bar->btnCamSwipe->gameObject()->GetChild(0)->GetChild(0)->activeSelf()) << "and their labels";

    // The camera switched off and on again comes back to the row's own slots.
    ASSERT_TRUE(driver.Tap(bar->btnVideoCall->gameObject())) << driver.lastError();
    RunFor(0.7);
    ASSERT_TRUE(driver.Tap(bar->btnVideoCall->gameObject())) << driver.lastError();
    RunFor(0.8);
    EXPECT_LT(Distance(Where(bar->btnVideoCall), Slot(3)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnMicro), Slot(0)), 0.5f);
    EXPECT_LT(Distance(Where(bar->btnEndCall), Slot(2)), 0.5f);
}

}  // namespace
