// The connectivity screens: the offline popup of a feature that needs the network, and the
// hub's no-internet notice that buttons needing the network open while the device is offline.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "boot/BootFixture.h"
#include "boot/NoInternetUI.h"
#include "boot/OfflineCard.h"
#include "boot/PopupInternetConnection.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/UIFactory.h"
#include "ui/ButtonBase.h"
#include "ui/HUD.h"
#include "ui/PrefabKit.h"

namespace BootTest {
namespace {

using Engine::System::NetworkReachability;

class PopupTest : public BootFixture {
protected:
    PopupTest() {
        UI::Factory::CreateEventSystem();
        canvas = UI::Factory::CreateCanvas("Canvas")->gameObject();
        popup = PopupInternetConnection::Build(canvas, "videos");
        Frame();
    }
    bool Shown() const { return popup->panel->activeSelf(); }
    void Offline(bool off) {
        device.reachability.state =
            off ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaCarrierDataNetwork;
    }

    Engine::GameObject* canvas = nullptr;
    PopupInternetConnection* popup = nullptr;
};

// The popup follows the network in the next frame and stays put while the state does.
TEST_F(PopupTest, ShowsInTheFrameAfterTheNetworkGoesAndHidesWhenItComesBack) {
    EXPECT_FALSE(Shown());
    Offline(true);
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(driver.IsVisible(driver.FindByText(OfflineCard::kMessage)));
    int changes = 0;
    bool was = Shown();
    for (int i = 0; i < 60; ++i) {
        Frame();
        changes += Shown() != was;
        was = Shown();
    }
    EXPECT_EQ(changes, 0) << "no flicker while offline";
    Offline(false);
    Frame();
    EXPECT_FALSE(Shown());
    for (int i = 0; i < 60; ++i) {
        Frame();
        changes += Shown() != was;
        was = Shown();
    }
    EXPECT_EQ(changes, 1) << "hidden once, and it stays hidden while online";
}

TEST_F(PopupTest, OkOpensTheWifiSettingsAndAFailureIsOnlyLogged) {
    Offline(true);
    Frame();
    ASSERT_TRUE(driver.Tap(driver.Find("btnOk"))) << driver.lastError();
    ASSERT_EQ(device.intents.opened.size(), 1u);
    EXPECT_EQ(device.intents.opened[0], "wifi");
    device.intents.failWith = "no settings app";
    ASSERT_TRUE(driver.Tap(driver.Find("btnOk"))) << driver.lastError();
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Cannot open the Wi-Fi settings: no settings app"));
    EXPECT_TRUE(Shown()) << "OK does not hide it: only the network does";
}

// "Not now" lets the child go on: the popup stays away for its feature while the device stays
// offline (another popup of the same feature too), and comes again on the next loss.
TEST_F(PopupTest, ADismissedPopupStaysAwayUntilTheNetworkHasComeBack) {
    Offline(true);
    Frame();
    ASSERT_TRUE(driver.Tap(driver.Find("btnClose"))) << driver.lastError();
    EXPECT_FALSE(Shown());
    RunFor(2);
    EXPECT_FALSE(Shown());
    PopupInternetConnection* again = PopupInternetConnection::Build(canvas, "videos");
    PopupInternetConnection* other = PopupInternetConnection::Build(canvas, "alphabet");
    RunFor(0.2);
    EXPECT_FALSE(again->panel->activeSelf()) << "the same feature stays dismissed";
    EXPECT_TRUE(other->panel->activeSelf()) << "another feature has its own popup";
    Offline(false);
    Frame();
    Offline(true);
    Frame();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(again->panel->activeSelf());
}

class NoInternetTest : public BootFixture {
protected:
    NoInternetTest() {
        Launch("", "Game");
        driver.Wait(1);
        hud = HUD::Instance();
        // A control of a feature that needs the network, as the video features have.
        ButtonBase* needsNet = PrefabKit::Pressable("btnNeedsNet", hud->Home->gameObject(), {540, 1000}, {300, 150},
                                                    PrefabKit::Palette::kBlue, "Videos");
        needsNet->IgnoreInternet = true;
        needsNet->AddListener(UIAction([this] { ++opened; }), true);
        Frame();
        notice = dynamic_cast<NoInternetUI*>(hud->NoInternet.Get());
    }
    void Offline(bool off) {
        device.reachability.state =
            off ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    bool NoticeShown() { return driver.IsVisible(notice->gameObject()) && notice->isShow; }

    HUD* hud = nullptr;
    NoInternetUI* notice = nullptr;
    int opened = 0;
};

TEST_F(NoInternetTest, APressOfflineOpensTheNoticeOverTheScreenAndTheNetworkClosesIt) {
    ASSERT_TRUE(notice);
    Offline(true);
    ASSERT_TRUE(driver.Tap(driver.Find("btnNeedsNet"))) << driver.lastError();
    driver.Wait(0.5);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(hud->current.Get(), hud->Home.Get()) << "the screen under it stays the hub's screen";
    EXPECT_TRUE(hud->Home->isShowing);
    ASSERT_TRUE(driver.Tap(driver.Find("btnOK"))) << driver.lastError();
    EXPECT_EQ(device.intents.opened, std::vector<std::string>{"wifi"});
    EXPECT_TRUE(log->Contains("====ok"));
    mediation.calls.Clear();
    Offline(false);
    Frame();
    EXPECT_FALSE(notice->isShow) << "closed in the frame the network is back";
    driver.Wait(0.5);
    EXPECT_FALSE(driver.IsVisible(notice->gameObject()));
    ASSERT_TRUE(driver.Tap(driver.Find("btnNeedsNet"))) << driver.lastError();
    EXPECT_EQ(opened, 1) << "online the button does its own work";
}

// Closed by the child (back key or "Not now") it asks the ads to start again even offline, and
// the same feature does not bring it back until the network has been back.
TEST_F(NoInternetTest, ClosedByTheChildItRetriesTheAdsAndIsOfferedOncePerOfflineSpell) {
    ASSERT_TRUE(notice);
    Offline(true);
    ASSERT_TRUE(driver.Tap(driver.Find("btnNeedsNet"))) << driver.lastError();
    driver.Wait(0.5);
    ASSERT_TRUE(NoticeShown());
    // The SDK has not started here: the retry is the orchestrator's load step, which says so.
    int loadsBefore = log->Count("Load Full Ads");
    driver.PressBack();
    driver.Wait(0.5);
    EXPECT_FALSE(NoticeShown());
    EXPECT_GT(log->Count("Load Full Ads"), loadsBefore) << "the ads were asked to load again";
    EXPECT_EQ(hud->current.Get(), hud->Home.Get()) << "the back key closed the notice, not the screen";
    ASSERT_TRUE(driver.Tap(driver.Find("btnNeedsNet"))) << driver.lastError();
    driver.Wait(0.5);
    EXPECT_FALSE(NoticeShown()) << "not again for this screen while offline";
    Offline(false);
    Frame();
    Offline(true);
    ASSERT_TRUE(driver.Tap(driver.Find("btnNeedsNet"))) << driver.lastError();
    driver.Wait(0.5);
    EXPECT_TRUE(NoticeShown()) << "a new offline spell offers it again";
    ASSERT_TRUE(driver.Tap(driver.Find("btnClose"))) << driver.lastError();
    driver.Wait(0.5);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace BootTest
