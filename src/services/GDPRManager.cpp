/*
 * Runs the consent step and decides from the consent SDK's answer whether the mobile-ads family
 * starts. StartRequest either starts the family directly, gathers consent first, or gives up when
 * no consent SDK is provided; these paths meet in EndStep. Consent answers come back through
 * callbacks that look the SDK up again and check that the component still exists. The app-open
 * loader hears its outcome before the step is reported as ended.
 */
#include "services/GDPRManager.h"

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/sdk/IConsent.h"
#include "platform/sdk/IMobileAds.h"
#include "services/IAppOpenAdLoader.h"
#include "services/IMobileAdsStarter.h"

namespace {

Sdk::IConsent* Consent() { return Engine::Service<Sdk::IConsent>::TryGet(); }

// Keeps "no error" apart from an error with an empty message: the latter still returns a value, so
// callers treat it as a failure.
std::optional<std::string> MessageOf(const std::optional<Sdk::FormError>& error) {
    if (!error) return std::nullopt;
    return error->Message;
}

}  // namespace

bool GDPRManager::CanRequestAds() const {
    Sdk::IConsent* consent = Consent();
    return consent && consent->CanRequestAds();
}

bool GDPRManager::PrivacyOptionsAvailable() const {
    Sdk::IConsent* consent = Consent();
    return consent && consent->GetConsentStatus() == Sdk::ConsentStatus::Obtained;
}

void GDPRManager::StartRequest() {
    ++requestCount_;
    if (Sdk::IMobileAds* mobileAds = Engine::Service<Sdk::IMobileAds>::TryGet()) {
        // Both options are set ahead of the branches below, so they are in place before any path
        // reaches LoadAdMob.
        mobileAds->SetiOSAppPauseOnBackground(true);
        mobileAds->SetRaiseAdEventsOnMainThread(true);
    }
    if (!Consent()) {
        // Nobody can be asked: no ads of the mobile-ads network this run, and the boot goes on.
        Engine::Log::Error("GDPRManager: no consent SDK, the mobile-ads network stays off");
        if (auto* appOpen = Engine::Service<IAppOpenAdLoader>::TryGet()) appOpen->NoAdsThisRun();
        EndStep();
        return;
    }
    if (CanRequestAds()) {
        InitializeGoogleMobileAds();
        return;
    }
    InitializeGoogleMobileAdsConsent();
}

void GDPRManager::InitializeGoogleMobileAds() {
    // The loader and the starter are called before EndStep, so listeners to the end of the step
    // run after both have been asked to start.
    if (auto* appOpen = Engine::Service<IAppOpenAdLoader>::TryGet()) appOpen->LoadAd();
    if (auto* mobileAds = Engine::Service<IMobileAdsStarter>::TryGet()) mobileAds->LoadAdMob();
    EndStep();
}

void GDPRManager::InitializeGoogleMobileAdsConsent() {
    Engine::Log::Info("Gathering consent before the mobile-ads network starts.");
    Engine::Ref<GDPRManager> self(this);
    GatherConsent([self](const std::optional<std::string>& error) {
        if (!self) return;
        Sdk::IConsent* consent = Consent();
        if (error) {
            Engine::Log::Info("Failed to gather consent with error: {0}", *error);
        } else {
            Engine::Log::Info("Google Mobile Ads consent updated: {0}",
                              consent ? Sdk::ToString(consent->GetConsentStatus()) : "Unknown");
        }
        // The SDK's present answer decides, not the error: a failed update or form does not by
        // itself keep ads off if the SDK allows requests.
        if (self->CanRequestAds()) {
            self->InitializeGoogleMobileAds();
            return;
        }
        // Declined, offline or the form failed: no ads of this network, but the step ends.
        if (auto* appOpen = Engine::Service<IAppOpenAdLoader>::TryGet()) appOpen->NoAdsThisRun();
        self->EndStep();
    });
}

// Refreshes the consent information, then shows a form only if ads are still not allowed and the
// SDK requires one. Each branch finishes through done: no SDK, a failed update, ads already
// allowed, or the form's result.
void GDPRManager::GatherConsent(Completion onComplete) {
    Engine::Log::Info("Gathering consent.");
    Engine::Ref<GDPRManager> self(this);
    auto done = [self, onComplete = std::move(onComplete)](const std::optional<std::string>& error) {
        // The completion runs even if the component is gone, so a completion that uses the
        // component must check for itself. The guard keeps a throwing completion from preventing
        // the error report below.
        if (onComplete) Engine::Guard("consent completion", [&] { onComplete(error); });
        if (self) self->UpdateErrorPopup(error);
    };
    Sdk::IConsent* consent = Consent();
    if (!consent) {
        done(std::string("No consent SDK"));
        return;
    }
    // The app is for children: the request says so.
    Sdk::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = true;
    parameters.Geography = Sdk::DebugGeography::Disabled;
    consent->Update(parameters, [done](std::optional<Sdk::FormError> updateError) {
        Sdk::IConsent* sdk = Consent();
        if (updateError || !sdk) {
            // An update error takes precedence over a missing SDK, so the more specific message
            // reaches the caller.
            done(updateError ? MessageOf(updateError) : std::string("No consent SDK"));
            return;
        }
        if (sdk->CanRequestAds()) {
            done(std::nullopt);
            return;
        }
        sdk->LoadAndShowConsentFormIfRequired(
            [done](std::optional<Sdk::FormError> formError) { done(MessageOf(formError)); });
    });
}

void GDPRManager::ShowPrivacyOptionsForm(Completion onComplete) {
    Engine::Log::Info("Showing privacy options form.");
    Engine::Ref<GDPRManager> self(this);
    // Follows the same completion rules as GatherConsent, but never starts ads or ends the consent
    // step.
    auto done = [self, onComplete = std::move(onComplete)](const std::optional<std::string>& error) {
        if (onComplete) Engine::Guard("privacy options completion", [&] { onComplete(error); });
        if (self) self->UpdateErrorPopup(error);
    };
    Sdk::IConsent* consent = Consent();
    if (!consent) {
        done(std::string("No consent SDK"));
        return;
    }
    consent->ShowPrivacyOptionsForm([done](std::optional<Sdk::FormError> error) { done(MessageOf(error)); });
}

void GDPRManager::ResetConsentInformation() {
    if (Sdk::IConsent* consent = Consent()) consent->Reset();
}

void GDPRManager::UpdatePrivacyButton() {}

void GDPRManager::UpdateErrorPopup(const std::optional<std::string>& message) {
    if (message) Engine::Log::Warning("Consent: {0}", *message);
}

void GDPRManager::EndStep() {
    // Set before the event so that a listener reading the flag sees the step as done. Nothing here
    // clears it, so a second StartRequest raises the event again with the flag already true.
    isDoneFetch = true;
    OnDoneFetch.Raise();
}
