#pragma once
// The core shared by the analytics and remote-config SDKs: a check of its dependencies and the
// default app instance.

#include <functional>
#include <string>

namespace Sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

struct SdkApp {
    std::string Name;
};

class ISdkCore {
public:
    virtual ~ISdkCore() = default;
    // Answers later, on the main thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    // Created on first use.
    virtual const SdkApp& DefaultInstance() = 0;
};

}  // namespace Sdk
