// The consent step on the fake consent SDK: who sees the form, when the mobile-ads family starts,
// and that the step always ends so the loading screen can go on.

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/testing/sdk/FakeConsent.h"
#include "platform/testing/sdk/FakeMobileAds.h"
#include "services/GDPRManager.h"
#include "services/IAppOpenAdLoader.h"
#include "services/IMobileAdsStarter.h"

using namespace ServicesTest;

namespace {

// What the consent step asked of the two ad managers, in order.
struct RecordingFamily : IAppOpenAdLoader, IMobileAdsStarter {
    void LoadAd() override { calls.push_back("LoadAd"); }
    void NoAdsThisRun() override { calls.push_back("NoAdsThisRun"); }
    void LoadAdMob() override { calls.push_back("LoadAdMob"); }
    std::vector<std::string> calls;
};

class GDPRManagerTest : public ServicesFixture {
protected:
    GDPRManagerTest() {
        gdpr = Engine::GameObject::Create("Firebase")->AddComponent<GDPRManager>();
        done = gdpr->OnDoneFetch.Subscribe([this] { ++doneEvents; });
    }

    // The consent SDK answers the refresh: ads allowed or not afterwards, the status.
    void AnswerUpdate(bool allowed, Sdk::ConsentStatus status, std::optional<Sdk::FormError> error = std::nullopt) {
        consent.canRequestAds = allowed;
        consent.status = status;
        ASSERT_TRUE(consent.AnswerUpdate(error));
        Frame();
    }
    // The user answers the consent form.
    void AnswerForm(bool allowed, std::optional<Sdk::FormError> error = std::nullopt) {
        consent.canRequestAds = allowed;
        if (!error) consent.status = Sdk::ConsentStatus::Obtained;
        ASSERT_TRUE(consent.AnswerConsentForm(error));
        Frame();
    }

    SdkFakes::FakeConsent consent;
    SdkFakes::FakeMobileAds mobileAds;
    RecordingFamily family;
    Engine::ScopedService<Sdk::IConsent> consentService{&consent};
    Engine::ScopedService<Sdk::IMobileAds> mobileAdsService{&mobileAds};
    Engine::ScopedService<IAppOpenAdLoader> appOpenService{&family};
    Engine::ScopedService<IMobileAdsStarter> mobileAdsStarter{&family};
    GDPRManager* gdpr = nullptr;
    Engine::ScopedConnection done;
    int doneEvents = 0;
};

using Family = std::vector<std::string>;

TEST_F(GDPRManagerTest, AReturningUserSeesNoFormAndTheFamilyStartsAtOnce) {
    consent.canRequestAds = true;  // a choice stored on an earlier run
    consent.status = Sdk::ConsentStatus::Obtained;
    gdpr->StartRequest();
    EXPECT_EQ(family.calls, (Family{"LoadAd", "LoadAdMob"})) << "app-open loading first, then the SDK";
    EXPECT_TRUE(gdpr->isDoneFetch) << "the boot goes on without waiting a frame";
    EXPECT_EQ(doneEvents, 1);
    EXPECT_EQ(consent.calls.Count("Update"), 0u);
    EXPECT_EQ(consent.calls.Count("LoadAndShowConsentFormIfRequired"), 0u);
    EXPECT_TRUE(mobileAds.appPauseOnBackground);
    EXPECT_TRUE(mobileAds.raiseAdEventsOnMainThread);
}

TEST_F(GDPRManagerTest, OutsideAConsentRegionTheRefreshAllowsAdsWithoutAForm) {
    gdpr->StartRequest();
    EXPECT_FALSE(gdpr->isDoneFetch);
    AnswerUpdate(true, Sdk::ConsentStatus::NotRequired);
    EXPECT_EQ(consent.calls.Count("LoadAndShowConsentFormIfRequired"), 0u);
    EXPECT_EQ(family.calls, (Family{"LoadAd", "LoadAdMob"}));
    EXPECT_TRUE(gdpr->isDoneFetch);
    EXPECT_TRUE(log->Contains("Gathering consent."));
}

// The app is for children: every request is tagged under the age of consent, with no test
// geography.
TEST_F(GDPRManagerTest, TheRequestIsTaggedUnderAgeWithoutATestGeography) {
    gdpr->StartRequest();
    ASSERT_EQ(consent.updateParameters.size(), 1u);
    EXPECT_TRUE(consent.updateParameters[0].TagForUnderAgeOfConsent);
    EXPECT_EQ(consent.updateParameters[0].Geography, Sdk::DebugGeography::Disabled);
}

// A first run in a consent region: the form shows, and whatever the user does, the step ends;
// the family starts only when the SDK then allows ads.
TEST_F(GDPRManagerTest, AFirstRunInARegionShowsTheFormAndEveryOutcomeEndsTheStep) {
    struct Case {
        const char* name;
        bool allowedAfter;
        std::optional<Sdk::FormError> formError;
        Family family;
    };
    const Case cases[] = {
        {"accepted", true, std::nullopt, {"LoadAd", "LoadAdMob"}},
        {"declined, ads not allowed", false, std::nullopt, {"NoAdsThisRun"}},
        {"the form failed", false, Sdk::FormError{1, "form unavailable"}, {"NoAdsThisRun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        family.calls.clear();
        gdpr->isDoneFetch = false;
        consent.canRequestAds = false;  // nothing stored yet
        consent.status = Sdk::ConsentStatus::Unknown;
        int before = doneEvents;
        gdpr->StartRequest();
        AnswerUpdate(false, Sdk::ConsentStatus::Required);
        EXPECT_EQ(consent.pendingConsentForms(), 1u) << "the form is asked for";
        EXPECT_FALSE(gdpr->isDoneFetch) << "not before the user answers";
        EXPECT_TRUE(family.calls.empty());
        AnswerForm(c.allowedAfter, c.formError);
        EXPECT_EQ(family.calls, c.family);
        EXPECT_TRUE(gdpr->isDoneFetch);
        EXPECT_EQ(doneEvents, before + 1);
        if (c.formError) {
            EXPECT_TRUE(log->Contains("Failed to gather consent with error: form unavailable"));
        }
    }
}

// Offline the refresh fails: a choice kept from an earlier run still starts the family; without
// one, the step ends with no ads of this network.
TEST_F(GDPRManagerTest, AFailedRefreshStartsTheFamilyOnlyWhenAnEarlierChoiceAllowsAds) {
    const Sdk::FormError offline{2, "offline"};
    gdpr->StartRequest();
    AnswerUpdate(false, Sdk::ConsentStatus::Unknown, offline);
    EXPECT_EQ(consent.calls.Count("LoadAndShowConsentFormIfRequired"), 0u) << "no form after a failed refresh";
    EXPECT_EQ(family.calls, (Family{"NoAdsThisRun"}));
    EXPECT_TRUE(gdpr->isDoneFetch);
    EXPECT_TRUE(log->Contains("Failed to gather consent with error: offline"));

    // A later fetch of the run runs the step again; the SDK now allows ads.
    family.calls.clear();
    gdpr->InitializeGoogleMobileAdsConsent();
    AnswerUpdate(true, Sdk::ConsentStatus::Obtained, offline);
    EXPECT_EQ(family.calls, (Family{"LoadAd", "LoadAdMob"}));
}

TEST_F(GDPRManagerTest, ThePrivacyOptionsFormAnswersItsCaller) {
    std::vector<std::string> answers;
    auto record = [&](const std::optional<std::string>& e) { answers.push_back(e ? *e : "ok"); };
    EXPECT_FALSE(gdpr->PrivacyOptionsAvailable());
    consent.status = Sdk::ConsentStatus::Obtained;
    EXPECT_TRUE(gdpr->PrivacyOptionsAvailable());
    gdpr->ShowPrivacyOptionsForm(record);
    ASSERT_TRUE(consent.AnswerPrivacyOptionsForm());
    Frame();
    gdpr->ShowPrivacyOptionsForm(record);
    ASSERT_TRUE(consent.AnswerPrivacyOptionsForm(Sdk::FormError{3, "not now"}));
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "not now"}));
    EXPECT_TRUE(log->Contains("Showing privacy options form."));
    gdpr->ResetConsentInformation();
    EXPECT_EQ(consent.calls.Count("Reset"), 1u);
}

// Without a consent SDK nobody can be asked: the step still ends, with no ads of the network.
TEST_F(GDPRManagerTest, WithoutAConsentSdkTheStepEndsWithoutTheFamily) {
    Engine::ScopedService<Sdk::IConsent> none{nullptr};
    gdpr->StartRequest();
    EXPECT_EQ(family.calls, (Family{"NoAdsThisRun"}));
    EXPECT_TRUE(gdpr->isDoneFetch);
    EXPECT_FALSE(gdpr->CanRequestAds());
}

}  // namespace
