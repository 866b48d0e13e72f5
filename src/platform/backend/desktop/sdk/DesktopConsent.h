#pragma once
// The consent SDK on the desktop. Whether the user is in a consent region is a setting; there
// the first run shows a consent form on the SDK overlay (ConsentAccept / ConsentDecline) and
// the choice is kept in a small file in the data folder. A kept choice counts from the start
// of a run, offline too, as the consent SDK's cached state does. Answers come in a later frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/desktop/sdk/SdkOverlay.h"
#include "platform/sdk/IConsent.h"

namespace Sdk {

class DesktopConsent : public IConsent {
public:
    struct Settings {
        bool inConsentRegion = true;
        // Where the choice is kept; empty keeps it in memory only.
        std::string storagePath;
        // Online when not set; updating the consent information needs the network.
        std::function<bool()> isOnline;
        // A choice to keep as if the user had made it on an earlier run, when none is kept
        // yet (automated runs start past the form unless they ask for it).
        std::optional<bool> presetChoice;
    };

    DesktopConsent(SdkOverlay& overlay, Settings settings);
    ~DesktopConsent() override;

    bool CanRequestAds() const override;
    void Update(const ConsentRequestParameters& parameters, Callback onDone) override;
    void LoadAndShowConsentFormIfRequired(Callback onDone) override;
    void ShowPrivacyOptionsForm(Callback onDone) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    void Reset() override;

    // The user's choice: personalised ads accepted, declined, or not made.
    std::optional<bool> personalisedAds() const { return choice_; }
    const ConsentRequestParameters& lastParameters() const { return parameters_; }

private:
    enum class Form { Consent, PrivacyOptions };
    void Later(std::function<void()> fn);
    void Answer(Callback& onDone, std::optional<FormError> error);
    void OpenForm(Form form, Callback onDone);
    void LoadChoice();
    void SaveChoice();

    SdkOverlay& overlay_;
    Settings settings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> choice_;
    ConsentRequestParameters parameters_;
    uint64_t formId_ = 0;
};

}  // namespace Sdk
