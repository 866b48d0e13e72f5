/*
 * Checks the canvas that draws full-screen ads, consent forms and the bottom ad as UI objects
 * above an app's own screen. Input goes in through the input queue, passes the event system and
 * reaches either the overlay or the app's button below it. The outcome is read from the scene by
 * object path, from the `events` list and from counters on the app's side. Input and ad calls need
 * frames to take effect, so the helpers run them.
 */
#include <gtest/gtest.h>

#include "HouseAdFixture.h"
#include "platform/backend/desktop/sdk/DesktopConsent.h"
#include "platform/backend/desktop/sdk/DesktopMediationAds.h"
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"
#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/gui/UITree.h"

using namespace Sdk;

namespace {

// The app's side of the back key: counts the frames in which the key reached the app.
class BackProbe : public Engine::Component {
    ENGINE_TYPE("BackProbe")
public:
    int backs = 0;

protected:
    void Update() override {
        if (UI::Input::backPressed()) ++backs;
    }
};

// Sets up a full-screen app button, an event system and an initialised ads object for each test.
// The button counts every tap that gets past the overlay.
class OverlayCanvasTest : public SdkTest::HouseAdTest {
protected:
    OverlayCanvasTest() : ads(network) {
        UI::Screen::SetSize(1080, 1920);
        // The queue is reached through static calls rather than owned by the fixture, so input
        // left from an earlier test has to be removed.
        UI::InputQueue::Clear();
        Backend::InstallSdlTtfFonts();
        // The app underneath: one button over the whole screen.
        UI::Canvas* app = UI::Factory::CreateCanvas("App");
        appButton = UI::Factory::CreateButton("AppButton", app->gameObject(), "App");
        UI::Factory::Stretch(appButton->gameObject());
        appButton->onClick.AddListener([this] { ++appTaps; });
        UI::Factory::CreateEventSystem();
        SdkOverlayCanvas::Create(network.overlay(), network.bottomSlot());
        ads.Rewarded.OnAdReceivedReward.Subscribe([this](auto, auto, auto) { events.push_back("reward"); });
        ads.Rewarded.OnAdHidden.Subscribe([this](auto, auto) { events.push_back("hidden"); });
        ads.Interstitial.OnAdHidden.Subscribe([this](auto, auto) { events.push_back("hidden"); });
        ads.MRec.OnAdClicked.Subscribe([this](auto, auto) { events.push_back("mrec clicked"); });
        ads.SetSdkKey("key");
        ads.InitializeSdk();
        // 30 frames, enough for the 0.1 s initialisation, so tests can load ads straight away.
        Run(0.5);
    }

    Engine::GameObject* Find(const std::string& path) { return runtime.Find(path); }
    std::string TextAt(const std::string& path) {
        auto* go = Find(path);
        auto* text = go ? go->GetComponent<UI::Text>() : nullptr;
        // A missing object gives a readable text with its path instead of a null dereference, so
        // the failed comparison names what was not found.
        return text ? text->text() : "(no text at " + path + ")";
    }
    // A finger down and up on the middle of the object, through the event system.
    void Tap(Engine::GameObject* go) {
        // Ends only this helper when the object is missing; the calling test is marked as failed
        // but carries on.
        ASSERT_NE(go, nullptr);
        Engine::Vector2 centre = UI::UITree::Bounds(UI::UITree::NodeOf(go).Corners()).center();
        UI::InputQueue::PointerDownCanvas(centre);
        // Press and release go into separate frames, as with a real finger, so the event system
        // handles one after the other.
        Frame();
        UI::InputQueue::PointerUpCanvas(centre);
        Frame();
    }
    void ShowLoaded(bool rewarded) {
        if (rewarded) ads.LoadRewardedAd("unit");
        else ads.LoadInterstitial("unit");
        // 36 frames, just past the load latency of 0.5 s, which is 30 frames.
        Run(0.6);
        if (rewarded) ads.ShowRewardedAd("unit");
        else ads.ShowInterstitial("unit");
        // Lets the show take effect and the canvas build its surface before a test looks for its
        // parts.
        Frame();
        Frame();
    }

    DesktopMediationAds ads;
    UI::Button* appButton = nullptr;
    int appTaps = 0;
};

TEST_F(OverlayCanvasTest, InterstitialIsAUiSurfaceOverTheAppClosedByTappingAdClose) {
    // Shows that the button works before the ad covers it; otherwise the unchanged count later
    // would prove nothing.
    Tap(appButton->gameObject());
    ASSERT_EQ(appTaps, 1);
    ShowLoaded(false);

    auto* close = Find("SdkOverlay/Surface/AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    EXPECT_EQ(TextAt("SdkOverlay/Surface/Creative/Title"), "Night Owl Puzzles");
    EXPECT_EQ(TextAt("SdkOverlay/Surface/AdCallToAction/Text"), "Play");
    EXPECT_FALSE(Find("SdkOverlay/Surface/Countdown")->activeSelf()) << "an interstitial has no countdown";

    Tap(Find("SdkOverlay/Surface/Creative"));
    EXPECT_EQ(appTaps, 1) << "the surface takes taps meant for the app";

    Tap(close);
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(network.overlay().IsShowing());
    // The surface is removed from the scene, not merely hidden, so it cannot go on catching taps.
    EXPECT_EQ(Find("SdkOverlay/Surface"), nullptr);
    Tap(appButton->gameObject());
    EXPECT_EQ(appTaps, 2);
}

// While a full-screen ad shows, the back key belongs to it: it closes the ad (before a
// rewarded ad's reward, too) and never reaches the app behind. Without an ad the app gets it.
TEST_F(OverlayCanvasTest, TheBackKeyClosesTheAdOnScreenAndNeverReachesTheApp) {
    auto* probe = Engine::GameObject::Create("BackProbe")->AddComponent<BackProbe>();
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        // Both rounds share one fixture, so the "hidden" of the first must not count for the
        // second.
        events.clear();
        ShowLoaded(rewarded);
        ASSERT_TRUE(network.overlay().IsShowing());
        EXPECT_NE(Find("SdkOverlay/Surface/AdMark"), nullptr) << "the ad says it is one";
        UI::InputQueue::Back();
        Frame();
        Frame();
        EXPECT_FALSE(network.overlay().IsShowing());
        EXPECT_EQ(events, std::vector<std::string>{"hidden"}) << "closed, and no reward was earned";
        // The counter is never reset, so zero after the second round covers both.
        EXPECT_EQ(probe->backs, 0);
    }
    // With no ad showing the probe does count the key, which proves that the zeros above came from
    // the overlay.
    UI::InputQueue::Back();
    Frame();
    EXPECT_EQ(probe->backs, 1);
}

// A consent form is not an ad: the key goes on to the app as before.
TEST_F(OverlayCanvasTest, TheBackKeyPassesAConsentForm) {
    auto* probe = Engine::GameObject::Create("BackProbe")->AddComponent<BackProbe>();
    DesktopConsent consent(network.overlay(), {true, "", {}, {}});
    // The form is asked for only after the update has had a frame to finish.
    consent.Update({}, [](auto) {});
    Frame();
    consent.LoadAndShowConsentFormIfRequired([](std::optional<FormError>) {});
    Frame();
    ASSERT_TRUE(network.overlay().IsShowing());
    UI::InputQueue::Back();
    Frame();
    // The form stays open while the app receives the key in the same frame.
    EXPECT_TRUE(network.overlay().IsShowing());
    EXPECT_EQ(probe->backs, 1);
}

TEST_F(OverlayCanvasTest, RewardedCountdownUpdatesInPlaceAndPaysBeforeTheClose) {
    ShowLoaded(true);
    auto* close = Find("SdkOverlay/Surface/AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(TextAt("SdkOverlay/Surface/Countdown"), "Reward in 5 s");
    // About 3.5 s of the 5 s are left, and the text rounds up to 4.
    Run(1.5);
    EXPECT_EQ(TextAt("SdkOverlay/Surface/Countdown"), "Reward in 4 s");
    // Comparing the pointers also matters for the tap below, which still uses the object found at
    // the start.
    EXPECT_EQ(Find("SdkOverlay/Surface/AdClose"), close) << "the surface is not rebuilt while it shows";
    // Brings the total to 5.5 s, past the 5 s the reward needs.
    Run(4);
    EXPECT_EQ(TextAt("SdkOverlay/Surface/Countdown"), "Reward earned");
    Tap(close);
    Frame();
    // The reward has to come first, so that an app can act on it when it hears of the close.
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(OverlayCanvasTest, ConsentFormButtonsAreTappedInTheTree) {
    DesktopConsent consent(network.overlay(), {true, "", {}, {}});
    // Starts with a text that no success produces, so an empty answer proves that the callback ran
    // without an error.
    std::string answer = "(none)";
    consent.Update({}, [](auto) {});
    Frame();
    consent.LoadAndShowConsentFormIfRequired([&](std::optional<FormError> e) { answer = e ? e->Message : ""; });
    Frame();
    Frame();
    ASSERT_NE(Find("SdkOverlay/Surface/ConsentAccept"), nullptr);
    Tap(Find("SdkOverlay/Surface/ConsentDecline"));
    Frame();
    EXPECT_EQ(answer, "");
    // The answer to the form must be recorded as a refusal, while the callback still reports no
    // error.
    EXPECT_EQ(consent.personalisedAds(), false);
    EXPECT_EQ(Find("SdkOverlay/Surface"), nullptr);
}

TEST_F(OverlayCanvasTest, BottomSlotShowsTheTopAdAndPassesTapsToIt) {
    ads.CreateMRec("mrec", MediationBannerPosition::BottomCenter);
    // The ad has had time to load by now, yet it stays out of the scene until ShowMRec.
    Run(1);
    EXPECT_EQ(Find("SdkOverlay/BottomAd"), nullptr);
    ads.ShowMRec("mrec");
    Frame();
    auto* bottom = Find("SdkOverlay/BottomAd");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(TextAt("SdkOverlay/BottomAd/Headline"), "Night Owl Puzzles");
    Engine::Rect rect = UI::UITree::Bounds(UI::UITree::NodeOf(bottom).Corners());
    // The canvas uses 3 units for one dp: 300 * 3 = 900, and 250 * 3 = 750 for the height.
    EXPECT_FLOAT_EQ(rect.width, 900);   // 300 dp
    EXPECT_FLOAT_EQ(rect.height, 750);  // 250 dp
    Tap(bottom);
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"mrec clicked"});
    // Hiding takes the object out of the scene within one frame.
    ads.HideMRec("mrec");
    Frame();
    EXPECT_EQ(Find("SdkOverlay/BottomAd"), nullptr);
}

}  // namespace
