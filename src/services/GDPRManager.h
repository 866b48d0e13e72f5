#pragma once
// The consent step that remote configuration starts once its values are in. A choice stored
// on an earlier run starts the mobile-ads family (app-open ads and the mobile-ads SDK) at
// once; otherwise the consent information is refreshed and the consent form shown where the
// consent SDK requires it, and the family starts when the SDK then allows ads. The step always
// ends: `isDoneFetch` is raised whether the user accepted, declined or could not be asked, so
// the loading screen never waits for ever.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class GDPRManager : public Engine::Component {
    ENGINE_TYPE("GDPRManager")
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    // Raised when the consent step of this run has ended; the boot sequence waits for it.
    bool isDoneFetch = false;
    // Raised each time the step ends (isDoneFetch is true by then).
    Engine::Event<> OnDoneFetch{"GDPRManager.OnDoneFetch"};

    // The consent SDK's answer whether ads may be requested now; false without a consent SDK.
    bool CanRequestAds() const;

    virtual void StartRequest();
    // Starts app-open loading and the mobile-ads SDK, then ends the step.
    void InitializeGoogleMobileAds();
    // Gathers consent, then starts the family when ads may be requested; ends the step either way.
    void InitializeGoogleMobileAdsConsent();
    // onComplete receives the error message, or none on success.
    void GatherConsent(Completion onComplete);
    // The privacy options form, so the user can change the choice (the settings panel's entry).
    void ShowPrivacyOptionsForm(Completion onComplete);
    // Whether the privacy options form can be shown now: the user has made a choice.
    bool PrivacyOptionsAvailable() const;
    // Forgets the stored consent (for testing).
    void ResetConsentInformation();
    void UpdatePrivacyButton();
    void UpdateErrorPopup(const std::optional<std::string>& message);

    int requestCount() const { return requestCount_; }

private:
    void EndStep();

    int requestCount_ = 0;
};
