// The end of a call that waits for its interstitial: a second tap on hang-up, or the clip
// ending meanwhile, must not end the call again (a second rate prompt, a second end sound),
// and a second tap on leave must not route twice.

#include <vector>

#include "calls/calling/CallingTestScene.h"
#include "ui/HubFeatures.h"

namespace {

class CountingRatePrompt : public Engine::Component, public IRateManager {
    ENGINE_TYPE("CountingRatePrompt")
public:
    void ShowPopup(bool) override { ++shown; }
    int shown = 0;
};

class EndBehindAnAdTest : public CallingTestScene {
protected:
    void SetUp() override {
        store.SetInt("done_ads", 1);  // interstitials may show from the first transition on
        recordingStore.SetInt("done_ads", 1);
        BuildCallingHub();
        mediation.FinishInitialization();
        RunFor(2);
        rate = Engine::GameObject::Create("RatePrompt")->AddComponent<CountingRatePrompt>();
        hud->rateManager = rate;
    }
    void InterstitialReady() { mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true); }
    void CloseInterstitial() {
        mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
        RunFor(0.5);
    }
    std::string Label() const { return Screen()->timer->text(); }
    size_t InterstitialsShown() const {
        return mediation.calls.Count("ShowInterstitial(" + build.interstitialAdUnitId + ")");
    }

    CountingRatePrompt* rate = nullptr;
};

TEST_F(EndBehindAnAdTest, HangingUpTwiceWhileTheAdShowsAndTheClipEndingEndTheCallOnce) {
    // The violet skin shows no camera behind the call.
    ASSERT_TRUE(Call(0, CallType::videoCall, 1));
    RunFor(0.5);
    InterstitialReady();
    ASSERT_TRUE(driver.Tap(Bar()->btnEndCall->gameObject())) << driver.lastError();
    RunFor(0.1);
    ASSERT_EQ(InterstitialsShown(), 1u);
    driver.Tap(Bar()->btnEndCall->gameObject());  // the bar may still take it under the ad
    RunFor(kClipSeconds + 1);                     // the clip runs out behind the ad
    CloseInterstitial();
    EXPECT_EQ(rate->shown, 1);
    EXPECT_EQ(Label(), "00:00");
}

TEST_F(EndBehindAnAdTest, LeavingTwiceWhileTheAdShowsRoutesOnce) {
    ASSERT_TRUE(Call(0, CallType::videoCall, 1));
    RunFor(kClipSeconds + 0.5);
    ASSERT_TRUE(driver.IsVisible(Screen()->m_PopUpEndCall.Get()));
    InterstitialReady();
    ASSERT_TRUE(driver.Tap(Screen()->m_btnEndCall->gameObject())) << driver.lastError();
    RunFor(0.1);
    ASSERT_EQ(InterstitialsShown(), 1u);
    driver.Tap(Screen()->m_btnEndCall->gameObject());
    RunFor(0.1);
    CloseInterstitial();
    EXPECT_EQ(hud->GetNameCurrent(), "OtherCharacter");
    EXPECT_EQ(log->Count("End calll"), 1);
    // A later call can be left again.
    hud->OpenHome();
    RunFor(0.5);
    ASSERT_TRUE(Call(0, CallType::videoCall, 1));
    RunFor(kClipSeconds + 0.5);
    ASSERT_TRUE(driver.Tap(Screen()->m_btnEndCall->gameObject())) << driver.lastError();
    RunFor(0.5);
    EXPECT_EQ(hud->GetNameCurrent(), "OtherCharacter");
}

}  // namespace
