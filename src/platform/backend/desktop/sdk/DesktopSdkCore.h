#pragma once
// The SDK core on the desktop: the dependency check answers in the next frame with a status
// that is a setting (available unless a run asks otherwise).

#include <memory>
#include <optional>

#include "platform/sdk/ISdkCore.h"

namespace Sdk {

class DesktopSdkCore : public ISdkCore {
public:
    explicit DesktopSdkCore(DependencyStatus answer = DependencyStatus::Available) : answer_(answer) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    const SdkApp& DefaultInstance() override;
    void SetAnswer(DependencyStatus answer) { answer_ = answer; }

private:
    DependencyStatus answer_;
    std::optional<SdkApp> app_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Sdk
