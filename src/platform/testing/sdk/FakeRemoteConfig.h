#pragma once
// The remote-config SDK for tests: fetches wait until the test ends them with the values and
// the fetch information it chooses; activation and reads behave as the real SDK's do.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/IRemoteConfig.h"
#include "platform/testing/sdk/CallLog.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

class FakeRemoteConfig : public Sdk::IRemoteConfig {
public:
    void SetDefaultsAsync(const std::map<std::string, Sdk::ConfigDefault>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(Sdk::TaskStatus)> onDone) override;
    Sdk::ConfigInfo Info() const override { return info; }
    void ActivateAsync(std::function<void(bool)> onDone = {}) override;
    Sdk::ConfigValue GetValue(const std::string& key) const override;

    // Ends the oldest waiting fetch with the server's values: status success, fetch time as
    // given. False when no fetch waits.
    bool FetchSucceeds(std::map<std::string, std::string> values, int64_t fetchTime = 1'700'000'000);
    // Ends it as failed, for the reason given (a throttled fetch also sets the throttle end).
    bool FetchFails(Sdk::FetchFailureReason reason = Sdk::FetchFailureReason::Error,
                    Sdk::TaskStatus status = Sdk::TaskStatus::Faulted, int64_t throttledEndTime = 0);
    // Ends it with exactly this task status and fetch information, e.g. a pending fetch.
    bool FetchEnds(Sdk::TaskStatus status, Sdk::ConfigInfo newInfo);

    size_t pendingFetches() const { return pending_.size(); }

    CallLog calls;
    std::vector<std::map<std::string, Sdk::ConfigDefault>> registeredDefaults;
    std::vector<double> fetchCacheExpirations;
    int activations = 0;
    // The fetch information the SDK reports; tests may set it directly.
    Sdk::ConfigInfo info;

private:
    FakeDelivery delivery_;
    std::deque<std::function<void(Sdk::TaskStatus)>> pending_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
};

}  // namespace SdkFakes
