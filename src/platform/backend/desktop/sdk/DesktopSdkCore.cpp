/*
 * Answers the dependency check through the main-thread dispatcher and creates the default app on
 * first use.
 */
#include "platform/backend/desktop/sdk/DesktopSdkCore.h"

#include "platform/engine/Guard.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace Sdk {

void DesktopSdkCore::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    std::weak_ptr<int> alive = alive_;
    // Copied at the call, so a later SetAnswer does not alter a check already posted.
    DependencyStatus answer = answer_;
    Engine::MainThreadDispatcher::Post([alive, answer, onDone = std::move(onDone)] {
        if (alive.expired() || !onDone) return;
        Engine::Guard("dependency check callback", [&] { onDone(answer); });
    });
}

const SdkApp& DesktopSdkCore::DefaultInstance() {
    if (!app_) app_ = SdkApp{"[DEFAULT]"};
    return *app_;
}

}  // namespace Sdk
