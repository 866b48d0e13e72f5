// The bottom slot's rotation on the fake SDKs and the manual clock: the mediation banner for
// time_refresh_banner seconds, the MREC in its frame for 5 s, the banner again; the collapsible
// banner of the second network and its revenue; the frame's close button.

#include <algorithm>
#include <string>

#include "AdsFixture.h"
#include "ads/GoogleMobileAdsManager.h"
#include "ads/MRECCollapController.h"
#include "automation/UIDriver.h"
#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"
#include "platform/gui/Button.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UIFactory.h"
#include "platform/sdk/BottomAdSize.h"
#include "platform/testing/sdk/FakeMobileAds.h"

using namespace AdsTest;

namespace {

class BottomRotationTest : public AdsFixture {
public:
    BottomRotationTest() {
        remote().time_refresh_banner = 30;
        remote().time_auto_close_collap_banner = 10;
        remote().banner_ad_on_off = true;
        UI::Factory::CreateEventSystem();
        Sdk::SdkOverlayCanvas::Create(overlay, slot);
        frame = MRECCollapController::Create();
        google = Engine::GameObject::Create("GoogleMobileAdsManager")->AddComponent<GoogleMobileAdsManager>();
    }
    ~BottomRotationTest() override { GoogleMobileAdsManager::instance.Reset(); }

    // The orchestrator is up with its banner and MREC loaded.
    void Ready() {
        Started();
        mediation.LoadSucceeds(MediationFormat::MRec, build.mrecAdUnitId);
        mediation.LoadSucceeds(MediationFormat::Banner, build.bannerAdUnitId);
        Frame();
    }
    bool BannerVisible() const {
        auto* banner = mediation.BannerRecordOf(build.bannerAdUnitId);
        return banner && banner->visible;
    }
    bool MrecVisible() const {
        auto* mrec = mediation.MRecRecordOf(build.mrecAdUnitId);
        return mrec && mrec->visible;
    }
    // A finger on the frame's close button, through the event system.
    void TapClose() {
        ASSERT_TRUE(driver.Tap(frame->_btnClose->gameObject())) << driver.lastError();
        Frame();
    }

    SdkFakes::FakeMobileAds mobileAds;
    Engine::ScopedService<Sdk::IMobileAds> mobileAdsService{&mobileAds};
    Sdk::SdkOverlay overlay;
    Sdk::BottomAdSlot slot;
    MRECCollapController* frame = nullptr;
    GoogleMobileAdsManager* google = nullptr;
    Nocturo::Automation::UIDriver driver{Nocturo::Automation::UIDriver::ManualStepper(clock, runtime)};
};

TEST_F(BottomRotationTest, TheBannerGivesWayToTheFramedMrecAfterItsTimeAndComesBackFiveSecondsLater) {
    Ready();
    ads->ShowBanner();
    Frame();
    EXPECT_TRUE(BannerVisible());
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::MAX_BANNER);
    Seconds(30.6);
    EXPECT_FALSE(frame->IsShowing()) << "not before 30.75 s";
    EXPECT_TRUE(BannerVisible());
    Seconds(0.3);
    EXPECT_TRUE(frame->IsShowing());
    EXPECT_TRUE(MrecVisible());
    EXPECT_FALSE(BannerVisible());
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::MREC_AD);
    EXPECT_TRUE(log->Contains("-----------Reload Collapby capping"));
    Seconds(4.5);
    EXPECT_TRUE(frame->IsShowing());
    Seconds(0.6);
    EXPECT_FALSE(frame->IsShowing()) << "5 s of the framed MREC";
    EXPECT_FALSE(MrecVisible());
    EXPECT_TRUE(BannerVisible());
    EXPECT_TRUE(google->reloadTimerRunning()) << "and round again";
    Seconds(32);
    EXPECT_TRUE(frame->IsShowing());
}

TEST_F(BottomRotationTest, AnotherBannerRequestWithinTheWaitStartsItFromZero) {
    Ready();
    ads->ShowBanner();
    Seconds(20);
    ads->ShowBanner();
    EXPECT_TRUE(log->Contains("-----------kill reloadcollapby capping"));
    Seconds(20);
    EXPECT_FALSE(frame->IsShowing()) << "40 s after the first, 20 s after the second";
    Seconds(11);
    EXPECT_TRUE(frame->IsShowing());
}

TEST_F(BottomRotationTest, TwoShowsApartKeepTheFrameFiveSecondsAfterTheSecond) {
    Ready();
    frame->Show();
    Seconds(0.1);
    frame->Show();
    Seconds(0.8);
    EXPECT_TRUE(frame->IsShowing());
    Seconds(4.7);
    EXPECT_TRUE(frame->IsShowing()) << "5.55 s after the first show's frame came up";
    Seconds(0.4);
    EXPECT_FALSE(frame->IsShowing());
    EXPECT_TRUE(BannerVisible());
}

// A screen that asks for the plain MREC ends the rotation until the next frame or banner.
TEST_F(BottomRotationTest, APlainMrecRequestStopsTheCycle) {
    Ready();
    ads->ShowBanner();
    Seconds(10);
    ads->ShowMRECsBottom();
    EXPECT_FALSE(google->reloadTimerRunning());
    Seconds(60);
    EXPECT_FALSE(frame->IsShowing());
    EXPECT_TRUE(MrecVisible()) << "the plain MREC stays, unframed";
    EXPECT_FALSE(BannerVisible());
}

// The close button takes the MREC away itself; with "Noads" set nothing comes back.
TEST_F(BottomRotationTest, TheCloseButtonHidesTheFramedMrecAlsoWhileNoadsIsSet) {
    Ready();
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "Noads" : "ads");
        store.SetInt("Noads", 0);
        frame->Show();
        Seconds(1);
        ASSERT_TRUE(frame->IsShowing());
        if (noAds) store.SetInt("Noads", 1);
        TapClose();
        EXPECT_FALSE(frame->IsShowing());
        EXPECT_FALSE(MrecVisible());
        EXPECT_EQ(BannerVisible(), !noAds);
        EXPECT_FALSE(frame->hideTimerRunning());
        Seconds(6);
        EXPECT_FALSE(frame->IsShowing());
        ads->HideBanner();
    }
}

// The frame never surrounds an empty slot: not before the MREC has loaded, and not once
// something (an app-open ad) has hidden it.
TEST_F(BottomRotationTest, TheFrameShowsOnlyWhileTheMrecIsOnScreen) {
    Started();
    frame->Show();
    Seconds(1);
    EXPECT_FALSE(frame->IsShowing()) << "no MREC loaded yet";
    mediation.LoadSucceeds(MediationFormat::MRec, build.mrecAdUnitId);
    Frame();
    Frame();
    EXPECT_TRUE(frame->IsShowing()) << "it comes once the MREC is there";
    ads->ClearAllAdsBeforeShowAOA();
    Frame();
    EXPECT_FALSE(frame->IsShowing());
    Seconds(6);
    EXPECT_FALSE(frame->IsShowing());
}

// The frame lies inside the bottom slot, around the MREC as the stand-in draws it: the close
// button sits beside the ad, a finger reaches both, and nothing of it rises above the slot.
TEST_F(BottomRotationTest, TheFrameStaysInsideTheSlotAndItsCloseButtonBesideTheMrec) {
    Ready();
    frame->Show();
    Seconds(1);
    ASSERT_TRUE(frame->IsShowing());
    Sdk::BottomAdView mrec;
    mrec.owner = "frame";
    mrec.format = Sdk::HouseAdFormat::MRec;
    mrec.width = 300;
    mrec.height = 250;
    slot.Put(mrec);
    Frame();
    Frame();
    Engine::GameObject* ad = driver.FindByPath("SdkOverlay/BottomAd");
    ASSERT_NE(ad, nullptr);
    Engine::Rect adRect = driver.VisibleRect(ad);
    Engine::Rect panel = driver.VisibleRect(frame->_content.Get());
    Engine::Rect close = driver.VisibleRect(frame->_btnClose->gameObject());
    EXPECT_FLOAT_EQ(panel.y, 0);
    EXPECT_FLOAT_EQ(panel.y + panel.height, Sdk::BottomAdSize::kMrec.y) << "no higher than the slot";
    EXPECT_FLOAT_EQ(panel.width, Sdk::BottomAdSize::kCanvasWidth);
    EXPECT_LE(close.y + close.height, Sdk::BottomAdSize::kMrec.y);
    EXPECT_GE(close.x, adRect.x + adRect.width) << "beside the ad, not over it";
    EXPECT_LE(close.x + close.width, Sdk::BottomAdSize::kCanvasWidth);
    Engine::GameObject* atClose = driver.HitAt({close.x + close.width / 2, close.y + close.height / 2});
    Engine::GameObject* atAd = driver.HitAt({adRect.x + adRect.width / 2, adRect.y + adRect.height / 2});
    auto under = [](Engine::GameObject* hit, Engine::GameObject* target) {
        for (; hit; hit = hit->parent())
            if (hit == target) return true;
        return false;
    };
    EXPECT_TRUE(under(atClose, frame->_btnClose->gameObject()));
    EXPECT_TRUE(under(atAd, ad)) << "the frame takes no taps meant for the ad";
    TapClose();
    EXPECT_FALSE(frame->IsShowing());
}

// A sheet over the bottom of the screen holds the slot: the rotation's timers bring nothing
// over it, and the hold ends with the sheet, also when the sheet is gone without letting go.
TEST_F(BottomRotationTest, WhileASheetHoldsTheSlotTheRotationShowsNothing) {
    Ready();
    ads->ShowBanner();
    frame->Show();  // asked for just before the sheet rose
    auto* sheet = Engine::GameObject::Create("Sheet")->AddComponent<Engine::Component>();
    ads->HoldBottomAds(sheet);
    EXPECT_FALSE(BannerVisible());
    EXPECT_FALSE(MrecVisible());
    Seconds(40);
    EXPECT_FALSE(frame->IsShowing());
    EXPECT_FALSE(MrecVisible());
    EXPECT_FALSE(BannerVisible());
    ads->ReleaseBottomAds(sheet);
    ads->ShowBanner();
    EXPECT_TRUE(BannerVisible());

    ads->HoldBottomAds(sheet);
    Engine::Destroy(sheet->gameObject());
    Frame();
    EXPECT_FALSE(ads->BottomAdsHeld()) << "a holder that is gone holds nothing";
    ads->ShowMRECsBottom();
    EXPECT_TRUE(MrecVisible());
}

// The screens reach the frame through the locator; the orchestrator reaches the rotation.
TEST_F(BottomRotationTest, TheFrameAndTheManagerProvideTheLinks) {
    EXPECT_EQ(Engine::Service<ICollapsibleMrec>::TryGet(), frame);
    EXPECT_EQ(Engine::Service<IBottomAdRotation>::TryGet(), google);
    EXPECT_EQ(Engine::Service<IMobileAdsStarter>::TryGet(), google);
    Ready();
    Engine::Service<ICollapsibleMrec>::Get().Show();
    Seconds(1);
    EXPECT_TRUE(frame->IsShowing());
}

TEST_F(BottomRotationTest, TheSdkStartsOnceConsentAllowsItUnlessDebug) {
    EXPECT_TRUE(mobileAds.raiseAdEventsOnMainThread) << "set when the manager is made";
    google->LoadAdMob();
    EXPECT_EQ(mobileAds.calls.Count("Initialize"), 1u);
    google->isDebug = true;
    google->LoadAdMob();
    EXPECT_EQ(mobileAds.calls.Count("Initialize"), 1u);
}

// The collapsible banner: built hidden with its request, shown in place of the mediation
// banner, replaced by it a while after it was opened; paid values come in micro-units.
TEST_F(BottomRotationTest, TheCollapsibleBannerOpensGivesWayAndReportsItsRevenue) {
    Ready();
    ads->ShowBanner();  // the mediation banner first; the collapsible takes over from it
    remote().collap_ad_id = "pub-remote/collapsible";
    google->LoadBannerAds();
    ASSERT_EQ(mobileAds.bannerViews.size(), 1u);
    auto view = mobileAds.bannerViews[0];
    EXPECT_EQ(view->adUnitId, "pub-remote/collapsible");
    EXPECT_EQ(view->position, Sdk::AdPosition::Bottom);
    EXPECT_EQ(view->size.Width, 360) << "the full width";
    ASSERT_EQ(view->requests.size(), 1u);
    EXPECT_EQ(view->requests[0].Extras.at("collapsible"), "bottom");
    EXPECT_FALSE(view->visible) << "a new banner starts hidden";
    EXPECT_FALSE(google->isBannerShowing);

    google->ShowBanner();
    EXPECT_TRUE(view->visible);
    EXPECT_FALSE(BannerVisible());
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::COLLAP_BANNER);
    EXPECT_FLOAT_EQ(ads->BottomAdSpace(), Sdk::BottomAdSize::kMrec.y) << "room for it open";

    view->OpensFullScreenContent();
    view->Pays({2500, "USD"});
    Frame();
    EXPECT_TRUE(google->changeTimerRunning());
    auto impression = std::find_if(analytics.events.begin(), analytics.events.end(),
                                   [](const auto& e) { return e.name == "ad_impression"; });
    ASSERT_NE(impression, analytics.events.end());
    EXPECT_DOUBLE_EQ(impression->DoubleParam("value").value_or(0), 0.0025);
    EXPECT_EQ(impression->Param("ad_format"), "BANNER");
    EXPECT_TRUE(log->Contains("Banner view paid 2500 USD."));

    Seconds(9.8);
    EXPECT_TRUE(view->visible);
    Seconds(0.4);
    EXPECT_TRUE(view->destroyed) << "time_auto_close_collap_banner after it opened";
    EXPECT_EQ(google->bannerViewAd, nullptr);
    EXPECT_TRUE(BannerVisible());
    EXPECT_EQ(ads->CurrentAdsType(), AdsType::MAX_BANNER);
    EXPECT_TRUE(log->Contains("===========6s WaitToChangeBanner -- show"));
}

TEST_F(BottomRotationTest, WithoutABannerViewTheMediationBannerShowsAndDestroyStopsBothTimers) {
    Ready();
    google->ShowBanner();
    EXPECT_TRUE(BannerVisible()) << "nothing of its own to show";
    EXPECT_TRUE(google->reloadTimerRunning());
    google->ChangeToMaxBannerByCappingTimes();
    ASSERT_TRUE(google->changeTimerRunning());
    google->DestroyBanner();
    EXPECT_FALSE(google->reloadTimerRunning());
    EXPECT_FALSE(google->changeTimerRunning());
    EXPECT_TRUE(log->Contains("===========6s WaitToChangeBanner -- stop"));
    Seconds(40);
    EXPECT_FALSE(frame->IsShowing());
}

TEST_F(BottomRotationTest, TheCollapsibleBannerStaysAwaySwitchedOffOrInADebugBuild) {
    Ready();
    remote().banner_ad_on_off = false;
    google->LoadBannerAds();
    google->ReloadBannerAds();
    EXPECT_TRUE(mobileAds.bannerViews.empty());
    remote().banner_ad_on_off = true;
    google->isDebug = true;
    google->ShowBanner();
    EXPECT_FALSE(BannerVisible());
    EXPECT_FALSE(google->isBannerShowing);
}

}  // namespace
