#include "platform/testing/sdk/FakeSdkCore.h"

#include <stdexcept>

namespace SdkFakes {

void FakeSdkCore::CheckAndFixDependenciesAsync(std::function<void(Sdk::DependencyStatus)> onDone) {
    if (throwOnCheck) throw std::runtime_error("dependency check failure set by the test");
    ++checksStarted;
    pending_.push_back(std::move(onDone));
}

const Sdk::SdkApp& FakeSdkCore::DefaultInstance() {
    ++defaultInstanceReads;
    return app_;
}

bool FakeSdkCore::Answer(Sdk::DependencyStatus status) {
    if (pending_.empty()) return false;
    auto onDone = std::move(pending_.front());
    pending_.pop_front();
    delivery_.Post([onDone = std::move(onDone), status] {
        if (onDone) onDone(status);
    });
    return true;
}

}  // namespace SdkFakes
