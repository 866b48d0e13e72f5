/*
 * Holds the callback of each consent call in a queue for its kind until the test answers it. The
 * three Answer methods each serve one queue, so an update and a form can wait side by side and be
 * answered in either order.
 */
#include "platform/testing/sdk/FakeConsent.h"

namespace SdkFakes {

void FakeConsent::Update(const Sdk::ConsentRequestParameters& parameters, Callback onDone) {
    calls.Add("Update");
    updateParameters.push_back(parameters);
    updates_.push_back(std::move(onDone));
}

void FakeConsent::LoadAndShowConsentFormIfRequired(Callback onDone) {
    calls.Add("LoadAndShowConsentFormIfRequired");
    forms_.push_back(std::move(onDone));
}

void FakeConsent::ShowPrivacyOptionsForm(Callback onDone) {
    calls.Add("ShowPrivacyOptionsForm");
    privacyForms_.push_back(std::move(onDone));
}

// Only the consent state goes back; callbacks still waiting and the recorded update parameters
// stay.
void FakeConsent::Reset() {
    calls.Add("Reset");
    canRequestAds = false;
    status = Sdk::ConsentStatus::Unknown;
}

bool FakeConsent::AnswerUpdate(std::optional<Sdk::FormError> error) { return delivery_.AnswerOldest(updates_, error); }
bool FakeConsent::AnswerConsentForm(std::optional<Sdk::FormError> error) {
    return delivery_.AnswerOldest(forms_, error);
}
bool FakeConsent::AnswerPrivacyOptionsForm(std::optional<Sdk::FormError> error) {
    return delivery_.AnswerOldest(privacyForms_, error);
}

}  // namespace SdkFakes
