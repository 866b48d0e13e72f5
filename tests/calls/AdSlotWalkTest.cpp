// The hub beside the bottom ad slot. Every screen the hub holds is walked with the MREC and then
// with the banner in the slot, as the house-ad network draws them: the centre of every control a
// finger can reach must reach that control (never the ad), and no control reaches down into the
// slot. The walk takes the screens from the hub itself, so a screen added later is walked too.

#include <string>
#include <vector>

#include "calls/CallsAdServices.h"
#include "calls/CallsTestScene.h"
#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"
#include "platform/sdk/BottomAdSize.h"
#include "platform/testing/sdk/FakeRemoteConfig.h"
#include "services/RemoteConfigControl.h"
#include "support/SlotWalk.h"
#include "ui/AdSlotFrame.h"
#include "ui/BottomNav.h"
#include "ui/DownloadWaiting.h"
#include "ui/HomeUI.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

class AdSlotWalkTest : protected CallsAdServices, public CallsTestScene {
protected:
    AdSlotWalkTest() {
        remote = RemoteConfigControl::instance.Get();  // the scene's, on its initial values
        Sdk::SdkOverlayCanvas::Create(overlay, slot);
        BuildHub();
        DisarmRandomCall();
        // The character messages that drop in from the top every 8 s are not part of a
        // screen's layout; they stay away during the walk.
        hud->isSpawnMessagePopup = false;
        frame = root->GetComponent<AdSlotFrame>();
        EXPECT_NE(remote, nullptr);
    }

    // An ad of the given size in dp on top of the bottom slot, drawn by the next frame.
    void ShowInSlot(Sdk::HouseAdFormat format, int widthDp, int heightDp) {
        TestSupport::PutInSlot(slot, format, widthDp, heightDp);
        Frames(2);
    }

    // Checks every control under top (the app's canvas) that a finger can reach now; returns
    // how many. A panel over the screen is checked on its own: what it covers is out of reach.
    int CheckControls(const std::string& where, float slotTop, GameObject* top = nullptr) {
        return TestSupport::CheckControlsAboveSlot(driver, where, slotTop, top ? top : root);
    }

    // The slot's ad is on screen and takes the taps at its centre.
    void ExpectAdInSlot(Vector2 size) {
        GameObject* ad = driver.FindByPath("SdkOverlay/BottomAd");
        ASSERT_NE(ad, nullptr);
        Rect rect = driver.VisibleRect(ad);
        EXPECT_FLOAT_EQ(rect.width, size.x);
        EXPECT_FLOAT_EQ(rect.height, size.y);
        EXPECT_TRUE(TestSupport::IsOrIsUnder(driver.HitAt({540, size.y / 2}), ad));
        EXPECT_NE(driver.FindByPath("SdkOverlay/BottomAd/AdMark"), nullptr) << "a stand-in ad says it is an ad";
    }

    // The call the request form would have prepared: Santa, in a skin.
    void PrepareCall(int appId) {
        ASSERT_TRUE(hud->UpdateCharacterId(0));
        hud->UpdateCurrentAppId(appId);
        if (auto* calling = FeatureOf<IScreenCalling>(hud->ScreenCalling)) calling->ChangeUIApp();
        if (auto* call = FeatureOf<ICallScreen>(hud->Call)) {
            call->Init(0);
            call->SetUpUI(appId);
        }
    }

    // Opens every screen of the hub in turn (home once per tab, the ringing screen in each
    // skin) and checks its controls.
    void Walk(const std::string& pass, float slotTop) {
        auto* home = dynamic_cast<HomeUI*>(hud->Home.Get());
        ASSERT_NE(home, nullptr);
        PrepareCall(0);
        int checked = 0;
        std::vector<UIBase*> screens = hud->Screens();
        ASSERT_GE(screens.size(), 10u) << "home, the call screens, the form, the lists and the rest";
        for (UIBase* screen : screens) {
            const std::string name = pass + ", " + screen->gameObject()->name();
            hud->ShowScreen(screen);
            RunFor(1);
            // A screen whose content is still downloading shows the hub's notice over all
            // else for a few seconds; its controls are checked once the notice has gone.
            for (int i = 0; i < 50 && hud->DownloadingWaiting && hud->DownloadingWaiting->gameObject()->activeSelf();
                 ++i)
                RunFor(0.1);
            if (screen != hud->Home.Get()) {
                // The screen's own controls, and the bar where it shows: a screen that opens
                // over another (a message popup) leaves the one below out of reach anyway.
                // (A screen opened without its feature's preparation may show no control.)
                checked += CheckControls(name, slotTop, screen->gameObject());
                checked += CheckControls(name + " (bar)", slotTop, driver.FindByName("BottomNav"));
                continue;
            }
            for (const char* tab : {"BottomNav/Home", "BottomNav/Videos", "BottomNav/Santa"}) {
                ASSERT_TRUE(driver.Tap(driver.FindByPath(tab))) << name << ": " << driver.lastError();
                RunFor(0.5);
                EXPECT_GT(CheckControls(name + " " + tab, slotTop, screen->gameObject()), 3) << name << " " << tab;
                CheckControls(name + " " + tab + " (bar)", slotTop, driver.FindByName("BottomNav"));
            }
            ASSERT_TRUE(driver.Tap(driver.FindByPath("BottomNav/Home"))) << driver.lastError();
            ASSERT_TRUE(driver.Tap(driver.FindByName("btnSetting"))) << driver.lastError();
            RunFor(0.5);
            EXPECT_GT(CheckControls(name + " settings", slotTop, home->popupSetting.Get()), 1);
            driver.PressBack();
            RunFor(0.5);
            EXPECT_FALSE(home->popupSetting->activeSelf()) << "the back key closes the settings";
        }
        for (int appId : {1, 2}) {
            PrepareCall(appId);
            hud->ShowScreen(hud->Call);
            RunFor(1);
            EXPECT_GT(CheckControls(pass + ", Call in skin " + std::to_string(appId), slotTop, hud->Call->gameObject()),
                      0);
        }
        EXPECT_GT(checked, 40) << pass << ": the lists, the form and the call screens have their controls";
    }

    RemoteConfigControl* remote = nullptr;
    Sdk::SdkOverlay overlay;
    Sdk::BottomAdSlot slot;
    AdSlotFrame* frame = nullptr;
};

TEST_F(AdSlotWalkTest, EveryScreenKeepsItsControlsAboveTheMrecAndThenTheBanner) {
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->slotHeight(), Sdk::BottomAdSize::kMrec.y) << "the MREC may show: its room is kept";
    ShowInSlot(Sdk::HouseAdFormat::MRec, 300, 250);
    ExpectAdInSlot(Sdk::BottomAdSize::kMrec);
    Walk("MREC", Sdk::BottomAdSize::kMrec.y);

    // Only the banner may show: the hub takes back the room the MREC needed.
    remote->mrec_ad_on_off = false;
    ShowInSlot(Sdk::HouseAdFormat::Banner, 320, 50);
    EXPECT_FLOAT_EQ(frame->slotHeight(), Sdk::BottomAdSize::kBanner.y);
    ExpectAdInSlot(Sdk::BottomAdSize::kBanner);
    Walk("banner", Sdk::BottomAdSize::kBanner.y);
}

// The room kept follows what may show: the MREC, else a banner, else nothing (switched off,
// "Noads", no ad network); without an ad the hub fills the canvas.
TEST_F(AdSlotWalkTest, TheRoomKeptFollowsTheAdsThatMayShow) {
    struct Case {
        const char* name;
        bool mrec, banner, collapsible, noAds;
        float height;
    };
    const Case cases[] = {
        {"MREC and banner", true, true, false, false, Sdk::BottomAdSize::kMrec.y},
        {"banner only", false, true, false, false, Sdk::BottomAdSize::kBanner.y},
        {"collapsible banner only", false, false, true, false, Sdk::BottomAdSize::kBanner.y},
        {"nothing switched on", false, false, false, false, 0},
        {"Noads", true, true, true, true, 0},
    };
    GameObject* hudObject = hud->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remote->mrec_ad_on_off = c.mrec;
        remote->banner_ad_MAX_on_off = c.banner;
        remote->banner_ad_on_off = c.collapsible;
        store.SetInt("Noads", c.noAds ? 1 : 0);
        Frame();
        EXPECT_FLOAT_EQ(frame->slotHeight(), c.height);
        Rect rect = driver.VisibleRect(hudObject);
        EXPECT_NEAR(rect.y, c.height, 0.5f) << "the hub starts above the slot";
        EXPECT_NEAR(rect.y + rect.height, 1920, 0.5f) << "and reaches the top";
        const float scale = (1920 - c.height) / 1920;
        EXPECT_NEAR(rect.width, 1080 * scale, 0.5f) << "evenly scaled";
        EXPECT_NEAR(rect.x + rect.width / 2, 540, 0.5f) << "and centred";
        Rect bar = driver.VisibleRect(driver.FindByName("BottomNav"));
        EXPECT_NEAR(bar.y, c.height, 0.5f) << "the bar sits right on the slot";
    }
}

// On a fresh install the stored switches read off from the moment they load until this run's
// fetch answers; the room kept does not shrink meanwhile (a layout that jumps under a finger
// loses its tap), and follows the values once the fetch has answered.
TEST_F(AdSlotWalkTest, TheRoomWaitsForTheRunsRemoteValuesBeforeItShrinks) {
    SdkFakes::FakeRemoteConfig config;
    Engine::ScopedService<Sdk::IRemoteConfig> configService{&config};
    ASSERT_FLOAT_EQ(frame->slotHeight(), Sdk::BottomAdSize::kMrec.y);
    remote->InitializeFirebase();
    ASSERT_FALSE(remote->mrec_ad_on_off) << "nothing stored yet";
    ASSERT_TRUE(remote->awaitingFetch());
    RunFor(1);
    EXPECT_FLOAT_EQ(frame->slotHeight(), Sdk::BottomAdSize::kMrec.y);
    ASSERT_TRUE(config.FetchFails());
    RunFor(0.5);
    EXPECT_FALSE(remote->awaitingFetch());
    EXPECT_FLOAT_EQ(frame->slotHeight(), 0) << "the switches stay off: no ad may show";
}

}  // namespace
