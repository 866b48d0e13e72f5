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

void FakeConsent::Reset() {
    calls.Add("Reset");
    canRequestAds = false;
    status = Sdk::ConsentStatus::Unknown;
}

bool FakeConsent::AnswerOldest(std::deque<Callback>& queue, std::optional<Sdk::FormError> error) {
    if (queue.empty()) return false;
    auto onDone = std::move(queue.front());
    queue.pop_front();
    delivery_.Post([onDone = std::move(onDone), error] {
        if (onDone) onDone(error);
    });
    return true;
}

bool FakeConsent::AnswerUpdate(std::optional<Sdk::FormError> error) { return AnswerOldest(updates_, error); }
bool FakeConsent::AnswerConsentForm(std::optional<Sdk::FormError> error) { return AnswerOldest(forms_, error); }
bool FakeConsent::AnswerPrivacyOptionsForm(std::optional<Sdk::FormError> error) {
    return AnswerOldest(privacyForms_, error);
}

}  // namespace SdkFakes
