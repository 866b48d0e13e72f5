// The waiting screen of a delayed call: it counts the chosen delay down, fills its circle,
// rings after the delay and the "wait_completed" ad step, and the back key takes the user back
// to the request form with no call coming.

#include <string>

#include "ParamName.h"
#include "calls/request/RequestUI.h"
#include "calls/waiting/CallFakes.h"
#include "calls/waiting/WaitingUI.h"

namespace {

// Plays the delayed call from the request form to the ring, with a fake ringing screen that
// records how often it opened, in which skin and at which ad step. StartWait does the user's part
// and has to run first, since it also builds the hub. The tests then move the clock and compare
// the label, the circle, hud->current and the fake's records. The last fixture repeats the wait
// with the real ringing screen.
class WaitingTest : public RequestScene {
protected:
    WaitingUI* Waiting() const { return dynamic_cast<WaitingUI*>(hud->Wait.Get()); }
    // The waiting screen as the user sees it.
    bool WaitingVisible() { return driver.IsVisible(hud->Wait->gameObject()); }
    // A failed ASSERT in here leaves this helper and not the calling test, which then goes on with
    // its own checks.
    void StartWait(const char* delay) {
        BuildHubWithFakes({0});
        OpenForm();
        ASSERT_TRUE(Choose("ToggleTimeList", delay));
        ASSERT_TRUE(Choose("ToggleAppList", "SkinVioletChat"));
        ASSERT_TRUE(PressCall());
    }
};

TEST_F(WaitingTest, TenSecondsCountDownFillTheCircleAndRingAfterTheAdStep) {
    StartWait("Delay10s");
    WaitingUI* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(hud->current.Get(), static_cast<UIBase*>(waiting));
    // A frame has already passed, so slightly less than 10 s is left: 9.98 + 1 = 10.98 reads
    // 00:10, while exactly 10 would read 00:11.
    EXPECT_EQ(waiting->timeText->text(), "00:10");
    EXPECT_EQ(waiting->title->text(), "Call Santa");
    EXPECT_EQ(waiting->textCountDown->text(), "Countdown to call Santa");
    RunFor(1);
    EXPECT_TRUE(WaitingVisible());
    EXPECT_FALSE(driver.IsVisible(hud->Request->gameObject())) << "the form gives way to the countdown";

    RunFor(4);
    // 1 + 4 s of 10 have passed. The tolerance of 0.05 allows half a second of drift.
    EXPECT_NEAR(waiting->Circle->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(waiting->timeText->text(), "00:05");
    RunFor(4.6);
    // 9.6 s have passed here and 10.2 s at the next check, so the ring must fall between the two.
    EXPECT_EQ(call->opens, 0) << "not before the ten seconds";
    RunFor(0.6);
    ASSERT_EQ(call->opens, 1);
    // The fake noted the ad position at the moment it opened; reading AdsManager now would not
    // prove the order.
    EXPECT_EQ(call->positionAtOpen, "wait_completed") << "the ad step comes between the wait and the ring";
    EXPECT_EQ(hud->current.Get(), static_cast<UIBase*>(call));
    EXPECT_EQ(call->skins, std::vector<int>{1}) << "the ringing screen was prepared in the chosen skin";
    EXPECT_EQ(hud->currentAppId, 1);
    EXPECT_EQ(waiting->timeText->text(), "00:01") << "the last second reads 00:01";
    EXPECT_FLOAT_EQ(waiting->Circle->fillAmount(), 1);
    RunFor(0.5);
    EXPECT_FALSE(waiting->timerIsRunning);
    EXPECT_FALSE(WaitingVisible());
    // Three times the delay, so a timer that kept running or started again would ring a second
    // time.
    RunFor(30);
    EXPECT_EQ(call->opens, 1) << "one wait, one call";
}

struct DelayCase {
    const char* what;
    const char* toggle;
    float seconds;
    const char* firstLabel;  // after the first frame; empty: no waiting screen
};

class WaitingDelay : public WaitingTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(WaitingDelay, TheChosenDelayIsCountedDownOrRingsAtOnce) {
    const DelayCase& c = GetParam();
    StartWait(c.toggle);
    auto* form = dynamic_cast<RequestUI*>(hud->Request.Get());
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->TimeCountDown, c.seconds);
    // This case takes a path of its own and returns early, because the countdown checks below do
    // not apply to it.
    if (std::string(c.firstLabel).empty()) {
        EXPECT_EQ(call->opens, 1) << "no delay rings at once";
        EXPECT_EQ(call->positionAtOpen, "start_call") << "only the call button's ad step came first";
        EXPECT_EQ(hud->current.Get(), static_cast<UIBase*>(call));
        RunFor(1);
        EXPECT_FALSE(WaitingVisible()) << "the waiting screen is skipped";
        EXPECT_FALSE(Waiting()->timerIsRunning);
        return;
    }
    EXPECT_EQ(hud->current.Get(), hud->Wait.Get());
    EXPECT_EQ(Waiting()->timeText->text(), c.firstLabel);
    EXPECT_EQ(call->opens, 0);
}

const DelayCase kDelays[] = {
    {"now", "DelayNow", 0, ""},
    {"ten seconds", "Delay10s", 10, "00:10"},
    {"thirty seconds", "Delay30s", 30, "00:30"},
    {"one minute", "Delay1min", 60, "01:00"},
    {"three minutes", "Delay3min", 180, "03:00"},
    {"five minutes", "Delay5min", 300, "05:00"},
};
// The test names come from the what texts, which must therefore differ within a table: gtest
// refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Delays, WaitingDelay, ::testing::ValuesIn(kDelays), NameFromWhat());

struct BackCase {
    const char* what;
    bool withButton;
};

class WaitingBack : public WaitingTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(WaitingBack, ReturnsToTheFormAndNoCallComes) {
    StartWait("Delay10s");
    RunFor(3);
    // The else pairs with this if although ASSERT_TRUE expands to an if of its own; gtest's macros
    // are built to allow that.
    if (GetParam().withButton) ASSERT_TRUE(Tap("HUD/Wait/btnBack"));
    else driver.PressBack();
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_TRUE(driver.IsVisible(driver.Find("HUD/Request/btnCall")));
    EXPECT_FALSE(WaitingVisible());
    // 7 s were left when the user went back, so a timer that was still alive would have rung by
    // now.
    RunFor(30);
    EXPECT_EQ(call->opens, 0) << "the call was called off";
}

const BackCase kBacks[] = {{"back key", false}, {"back button", true}};
INSTANTIATE_TEST_SUITE_P(Ways, WaitingBack, ::testing::ValuesIn(kBacks), NameFromWhat());

// The label shows the whole minutes and seconds of the time left plus one second.
TEST(WaitingTime, ReadsTheTimeLeftPlusOneSecond) {
    // The fraction is dropped, not rounded: 58.99 + 1 = 59.99 reads 00:59, and 61.5 + 1 = 62.5
    // reads 01:02. Just below zero, -0.01 + 1 = 0.99 reads 00:00.
    const std::pair<float, const char*> cases[] = {
        {9.99f, "00:10"}, {0, "00:01"},     {-0.01f, "00:00"},  {58.99f, "00:59"},
        {59, "01:00"},    {61.5f, "01:02"}, {299.99f, "05:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(WaitingUI::FormatTime(seconds), text) << seconds;
}

}  // namespace

namespace {

// The same wait with the real ringing screen of the main scene.
class WaitingInTheHub : public CallsTestScene {
protected:
    // With the camera granted before the hub is built, the test can go from the call button to the
    // wait without answering a permission question.
    WaitingInTheHub() : CallsTestScene(false) { permissions.SetGranted(kCameraPermission, true); }
};

TEST_F(WaitingInTheHub, TheDelayedCallRingsInTheChosenSkin) {
    BuildHub();
    // Only the delayed call may ring here.
    DisarmRandomCall();
    ASSERT_TRUE(hud->UpdateCharacterId(0));
    hud->OpenRequestScene();
    RunFor(0.5);
    ASSERT_TRUE(driver.Tap(driver.Find("HUD/Request/ToggleAppList/SkinSkyChat")));
    ASSERT_TRUE(driver.Tap(driver.Find("HUD/Request/ToggleTimeList/Delay10s")));
    ASSERT_TRUE(driver.Tap(driver.Find("HUD/Request/btnCall")));
    EXPECT_EQ(hud->current.Get(), hud->Wait.Get());
    // 9.5 s and then 10.5 s bracket the ten-second delay.
    RunFor(9.5);
    EXPECT_EQ(hud->current.Get(), hud->Wait.Get());
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    // The screen is already current; this half second lets it appear before its buttons are
    // checked for visibility.
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(driver.Find("HUD/Call/Telegram/btnAccept"))) << "the sky call screen rings";
    EXPECT_FALSE(driver.IsVisible(driver.Find("HUD/Call/Facebook/btnAccept")));
}

}  // namespace
