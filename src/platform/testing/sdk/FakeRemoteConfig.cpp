/*
 * Moves config values through three maps: defaults, fetched and active. A successful fetch fills
 * the fetched map, ActivateAsync copies it to the active one, and GetValue reads active first and
 * then defaults. State changes at once, while callbacks are posted through delivery_.
 */
#include "platform/testing/sdk/FakeRemoteConfig.h"

namespace SdkFakes {

void FakeRemoteConfig::SetDefaultsAsync(const std::map<std::string, Sdk::ConfigDefault>& defaults) {
    calls.Add("SetDefaultsAsync");
    registeredDefaults.push_back(defaults);
    // Each call replaces the whole set of defaults; keys from an earlier call do not survive.
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_[key] = Sdk::ConfigValue::FromDefault(value).StringValue();
}

void FakeRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(Sdk::TaskStatus)> onDone) {
    calls.Add("FetchAsync");
    fetchCacheExpirations.push_back(cacheExpirationSeconds);
    info.LastFetchStatus = Sdk::FetchStatus::Pending;
    pending_.push_back(std::move(onDone));
}

bool FakeRemoteConfig::FetchEnds(Sdk::TaskStatus status, Sdk::ConfigInfo newInfo) {
    if (pending_.empty()) return false;
    // Updated before the callback is delivered, so the callback reads the new information. With no
    // fetch waiting, info is left alone.
    info = newInfo;
    return delivery_.AnswerOldest(pending_, status);
}

bool FakeRemoteConfig::FetchSucceeds(std::map<std::string, std::string> values, int64_t fetchTime) {
    Sdk::ConfigInfo next = info;
    next.LastFetchStatus = Sdk::FetchStatus::Success;
    next.LastFetchFailureReason = Sdk::FetchFailureReason::None;
    next.FetchTime = fetchTime;
    // Values are stored only if a fetch was waiting, and reads do not see them until activation.
    if (!FetchEnds(Sdk::TaskStatus::RanToCompletion, next)) return false;
    fetched_ = std::move(values);
    hasFetched_ = true;
    return true;
}

bool FakeRemoteConfig::FetchFails(Sdk::FetchFailureReason reason, Sdk::TaskStatus status, int64_t throttledEndTime) {
    Sdk::ConfigInfo next = info;
    next.LastFetchStatus = Sdk::FetchStatus::Failure;
    next.LastFetchFailureReason = reason;
    if (reason == Sdk::FetchFailureReason::Throttled) next.ThrottledEndTime = throttledEndTime;
    return FetchEnds(status, next);
}

void FakeRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    calls.Add("ActivateAsync");
    ++activations;
    // Compared before the copy below, which would make both maps equal. Activating {a: 1} over an
    // empty map reports true, and a second activation reports false.
    bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    if (onDone) delivery_.Post([onDone, changed] { onDone(changed); });
}

Sdk::ConfigValue FakeRemoteConfig::GetValue(const std::string& key) const {
    // An active value wins even when it is an empty string.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, Sdk::ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, Sdk::ValueSource::DefaultValue};
    return {};
}

}  // namespace SdkFakes
