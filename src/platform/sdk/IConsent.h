#pragma once
// The consent SDK of the mobile-ads network: refreshes what the user agreed to, shows the
// consent form where one is required, and says whether ads may be requested. Answers arrive
// on the main thread, never from inside the call that asked.

#include <functional>
#include <optional>
#include <string>

namespace Sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    DebugGeography Geography = DebugGeography::Disabled;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

const char* ToString(ConsentStatus status);

class IConsent {
public:
    using Callback = std::function<void(std::optional<FormError>)>;

    virtual ~IConsent() = default;
    // True when consent was obtained or is not required.
    virtual bool CanRequestAds() const = 0;
    virtual void Update(const ConsentRequestParameters& parameters, Callback onDone) = 0;
    // Shows the form only when consent is required; answers when it closes or fails.
    virtual void LoadAndShowConsentFormIfRequired(Callback onDone) = 0;
    virtual void ShowPrivacyOptionsForm(Callback onDone) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Forgets the stored consent.
    virtual void Reset() = 0;
};

}  // namespace Sdk
