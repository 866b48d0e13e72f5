#pragma once
// The consent SDK for tests: every request waits until the test answers it. What the SDK says
// (can ads be requested, the consent status) are fields the test sets, before or while it
// answers.

#include <deque>
#include <optional>
#include <vector>

#include "platform/sdk/IConsent.h"
#include "platform/testing/sdk/CallLog.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

class FakeConsent : public Sdk::IConsent {
public:
    bool CanRequestAds() const override { return canRequestAds; }
    void Update(const Sdk::ConsentRequestParameters& parameters, Callback onDone) override;
    void LoadAndShowConsentFormIfRequired(Callback onDone) override;
    void ShowPrivacyOptionsForm(Callback onDone) override;
    Sdk::ConsentStatus GetConsentStatus() const override { return status; }
    void Reset() override;

    // Answer the oldest waiting request of each kind (an error, or none for success); false
    // when none waits.
    bool AnswerUpdate(std::optional<Sdk::FormError> error = std::nullopt);
    bool AnswerConsentForm(std::optional<Sdk::FormError> error = std::nullopt);
    bool AnswerPrivacyOptionsForm(std::optional<Sdk::FormError> error = std::nullopt);
    size_t pendingUpdates() const { return updates_.size(); }
    size_t pendingConsentForms() const { return forms_.size(); }
    size_t pendingPrivacyOptionsForms() const { return privacyForms_.size(); }

    bool canRequestAds = false;
    Sdk::ConsentStatus status = Sdk::ConsentStatus::Unknown;
    CallLog calls;
    std::vector<Sdk::ConsentRequestParameters> updateParameters;

private:
    FakeDelivery delivery_;
    std::deque<Callback> updates_;
    std::deque<Callback> forms_;
    std::deque<Callback> privacyForms_;
};

}  // namespace SdkFakes
