#pragma once
// The SDK core for tests: dependency checks wait until the test answers them.

#include <deque>
#include <functional>

#include "platform/sdk/ISdkCore.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

class FakeSdkCore : public Sdk::ISdkCore {
public:
    void CheckAndFixDependenciesAsync(std::function<void(Sdk::DependencyStatus)> onDone) override;
    const Sdk::SdkApp& DefaultInstance() override;

    // Answers the oldest check that has not been answered; false when none waits.
    bool Answer(Sdk::DependencyStatus status);
    size_t pendingChecks() const { return pending_.size(); }
    int checksStarted = 0;
    int defaultInstanceReads = 0;
    // While set, starting a check throws std::runtime_error.
    bool throwOnCheck = false;

private:
    FakeDelivery delivery_;
    std::deque<std::function<void(Sdk::DependencyStatus)>> pending_;
    Sdk::SdkApp app_{"[DEFAULT]"};
};

}  // namespace SdkFakes
