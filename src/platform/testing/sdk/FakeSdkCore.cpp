/*
 * Holds dependency checks in a queue until the test answers them, oldest first, and counts the
 * checks and the reads of the app.
 */
#include "platform/testing/sdk/FakeSdkCore.h"

#include <stdexcept>

namespace SdkFakes {

void FakeSdkCore::CheckAndFixDependenciesAsync(std::function<void(Sdk::DependencyStatus)> onDone) {
    // Thrown before counting or queuing, so a failed start leaves no trace.
    if (throwOnCheck) throw std::runtime_error("dependency check failure set by the test");
    ++checksStarted;
    pending_.push_back(std::move(onDone));
}

const Sdk::SdkApp& FakeSdkCore::DefaultInstance() {
    ++defaultInstanceReads;
    return app_;
}

bool FakeSdkCore::Answer(Sdk::DependencyStatus status) { return delivery_.AnswerOldest(pending_, status); }

}  // namespace SdkFakes
