/*
 * Runs DesktopConsent against a manual clock, a shared overlay and a consent.json in a temporary
 * folder. A typical test makes a consent object, asks it for an update or a form, advances a few
 * frames so that the answer can arrive, and then checks the status, the overlay and the file. Form
 * choices are made by tapping named buttons on the overlay. An app restart is played by destroying
 * one consent object and making another on the same path, so the file is what carries a choice
 * between runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/backend/desktop/sdk/DesktopConsent.h"
#include "platform/engine/Engine.h"

using namespace Sdk;

namespace {

// The runtime is built from the clock, so the clock must stay declared before it. Consent objects
// live in the test bodies and are gone before the overlay they were given.
class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() : runtime(clock) {}

    // The online flag is captured by value because the callback outlives this call. Calling Make
    // twice in one test gives both objects the same file.
    std::unique_ptr<DesktopConsent> Make(bool inRegion, bool online = true) {
        DesktopConsent::Settings s;
        s.inConsentRegion = inRegion;
        s.storagePath = dir.File("consent.json");
        s.isOnline = [online] { return online; };
        return std::make_unique<DesktopConsent>(overlay, s);
    }
    // Answers come on a later tick, never inside the call, so a test must run frames before it
    // checks one. The default of two frames moves the clock by about 33 ms.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            runtime.Tick();
        }
    }
    // Updates and answers with the error text, "" for none.
    std::string UpdateNow(DesktopConsent& consent) {
        // The marker tells "not answered yet" apart from "", which means success. The callback
        // writes to this local, so the answer has to come within the frames run below.
        std::string answer = "(none)";
        consent.Update(ConsentRequestParameters{}, [&](std::optional<FormError> e) { answer = e ? e->Message : ""; });
        EXPECT_EQ(answer, "(none)") << "answered from inside the call";
        Frames();
        return answer;
    }

    SdkTest::TempDir dir;
    Engine::ManualClock clock;
    Engine::Runtime runtime;
    SdkOverlay overlay;
};

TEST_F(ConsentTest, OutsideAConsentRegionAdsMayBeRequestedWithoutAForm) {
    auto consent = Make(false);
    // Even outside a region ads stay blocked until an update has answered.
    EXPECT_FALSE(consent->CanRequestAds());
    EXPECT_EQ(UpdateNow(*consent), "");
    EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent->CanRequestAds());
    bool answered = false;
    // An error would leave the flag false, so this proves both that an answer came and that it was
    // a success.
    consent->LoadAndShowConsentFormIfRequired([&](auto e) { answered = !e; });
    Frames();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(overlay.IsShowing());
}

// The button is the overlay name to tap and also becomes the test's name, so it may hold only
// characters that gtest accepts there.
struct ChoiceCase {
    const char* button;
    bool personalised;
};

class ConsentChoiceTest : public ConsentTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ConsentChoiceTest, FirstRunInARegionShowsTheFormAndTheChoiceIsKept) {
    {
        // The inner scope ends the first run: once this object is destroyed, the second one can
        // learn the choice only from the file.
        auto consent = Make(true);
        EXPECT_EQ(UpdateNow(*consent), "");
        EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Required);
        EXPECT_FALSE(consent->CanRequestAds());

        int answers = 0;
        // One sum checks both count and outcome: a single success gives 1, a second success would
        // give 2, and an error would give at least 100.
        consent->LoadAndShowConsentFormIfRequired([&](auto e) { answers += e ? 100 : 1; });
        Frames();
        ASSERT_TRUE(overlay.IsShowing());
        EXPECT_EQ(overlay.Current()->kind, SdkOverlayKind::ConsentForm);
        EXPECT_TRUE(overlay.Current()->HasButton("ConsentAccept"));
        EXPECT_TRUE(overlay.Current()->HasButton("ConsentDecline"));
        EXPECT_EQ(answers, 0) << "the form answers only when it closes";

        EXPECT_TRUE(overlay.Tap(GetParam().button));
        Frames();
        EXPECT_FALSE(overlay.IsShowing());
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_TRUE(consent->CanRequestAds());
        EXPECT_EQ(consent->personalisedAds(), GetParam().personalised);
    }
    // The next run finds the choice: no form.
    auto again = Make(true);
    EXPECT_EQ(UpdateNow(*again), "");
    EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(again->CanRequestAds());
    EXPECT_EQ(again->personalisedAds(), GetParam().personalised);
    again->LoadAndShowConsentFormIfRequired([](auto) {});
    Frames();
    EXPECT_FALSE(overlay.IsShowing());

    // The privacy options form is there once a choice exists; reset forgets it.
    again->ShowPrivacyOptionsForm([](auto) {});
    Frames();
    ASSERT_TRUE(overlay.IsShowing());
    EXPECT_EQ(overlay.Current()->kind, SdkOverlayKind::PrivacyOptionsForm);
    // Both cases accept here. In the ConsentDecline case the kept value turns from false to true,
    // which shows that this form replaces an earlier choice.
    overlay.Tap("ConsentAccept");
    Frames();
    EXPECT_EQ(again->personalisedAds(), true);

    // Reset takes effect at once: the status and the file are checked with no frame in between.
    // The update after it finds no choice and asks for consent again, as on a first run.
    again->Reset();
    EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(std::filesystem::exists(dir.File("consent.json")));
    EXPECT_EQ(UpdateNow(*again), "");
    EXPECT_EQ(again->GetConsentStatus(), ConsentStatus::Required);
}

INSTANTIATE_TEST_SUITE_P(Choices, ConsentChoiceTest,
                         ::testing::Values(ChoiceCase{"ConsentAccept", true}, ChoiceCase{"ConsentDecline", false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(ConsentTest, OfflineUpdateAnswersWithAnErrorAndKeepsTheStatus) {
    auto consent = Make(true, /*online=*/false);
    EXPECT_NE(UpdateNow(*consent), "");
    EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(consent->CanRequestAds());
}

// A returning user is recognised before the information is refreshed, and when the refresh
// cannot happen at all: the consent SDK keeps its last state on the device.
TEST_F(ConsentTest, AChoiceKeptOnAnEarlierRunCountsFromTheStartOfARunOfflineToo) {
    {
        auto first = Make(true);
        // The form is shown only once an update has found that consent is required, so this call
        // has to come first.
        UpdateNow(*first);
        first->LoadAndShowConsentFormIfRequired([](auto) {});
        Frames();
        ASSERT_TRUE(overlay.Tap("ConsentDecline"));
        Frames();
    }
    auto offline = Make(true, /*online=*/false);
    // No update and no frame precede these checks, so the kept choice must already be loaded when
    // the constructor returns.
    EXPECT_EQ(offline->GetConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(offline->CanRequestAds()) << "before any refresh";
    EXPECT_NE(UpdateNow(*offline), "") << "the refresh itself fails offline";
    EXPECT_TRUE(offline->CanRequestAds()) << "and the kept choice still holds";
    EXPECT_EQ(offline->personalisedAds(), false);
}

// Automated runs start as a returning user who accepted; a choice already kept wins.
TEST_F(ConsentTest, APresetChoiceIsKeptOnlyWhenNoneIsThere) {
    // Passing nullopt means no preset, so such an object can know a choice only from the file.
    auto settings = [this](std::optional<bool> preset) {
        DesktopConsent::Settings s;
        s.storagePath = dir.File("consent.json");
        s.presetChoice = preset;
        return s;
    };
    {
        DesktopConsent preset(overlay, settings(true));
        EXPECT_TRUE(preset.CanRequestAds());
        EXPECT_EQ(preset.personalisedAds(), true);
        preset.Update({}, [](auto) {});
        Frames();
        preset.LoadAndShowConsentFormIfRequired([](auto) {});
        Frames();
        EXPECT_FALSE(overlay.IsShowing()) << "no form for a kept choice";
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("consent.json"))) << "kept as a real choice is";
    {
        DesktopConsent declined(overlay, settings(std::nullopt));
        // This form needs a kept choice but no update first. The choice it finds is the preset
        // written by the object before.
        declined.ShowPrivacyOptionsForm([](auto) {});
        Frames();
        ASSERT_TRUE(overlay.Tap("ConsentDecline"));
        Frames();
    }
    // The preset says true and the file says false, so a result of false shows that the file wins.
    DesktopConsent again(overlay, settings(true));
    EXPECT_EQ(again.personalisedAds(), false) << "the preset never overwrites the user's choice";
}

TEST_F(ConsentTest, PrivacyOptionsWithoutAChoiceAnswerWithAnError) {
    // Outside a region the update succeeds without recording a choice, which leaves the privacy
    // form nothing to change.
    auto consent = Make(false);
    UpdateNow(*consent);
    std::optional<FormError> error;
    consent->ShowPrivacyOptionsForm([&](auto e) { error = e; });
    Frames();
    EXPECT_TRUE(error);
    EXPECT_FALSE(overlay.IsShowing());
}

TEST_F(ConsentTest, FormOverAnOpenAdAnswersWithAnError) {
    // An empty view is enough to occupy the overlay, and a nonzero id shows that it opened.
    uint64_t ad = overlay.Open(SdkOverlayView{}, nullptr);
    ASSERT_NE(ad, 0u);
    auto consent = Make(true);
    UpdateNow(*consent);
    std::optional<FormError> error;
    consent->LoadAndShowConsentFormIfRequired([&](auto e) { error = e; });
    Frames();
    EXPECT_TRUE(error);
    // The refused form leaves the status as it was, so consent is still to be asked for.
    EXPECT_EQ(consent->GetConsentStatus(), ConsentStatus::Required);
}

}  // namespace
