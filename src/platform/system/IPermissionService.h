#pragma once
// Runtime permissions (the camera). A request answers once, on the main thread, through one of
// its three callbacks; a permission refused for good answers at once without asking again.

#include <functional>
#include <string>

namespace Engine::System {

inline constexpr const char* kCameraPermission = "android.permission.CAMERA";

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

struct PermissionCallbacks {
    std::function<void(const std::string&)> onGranted;
    std::function<void(const std::string&)> onDenied;
    std::function<void(const std::string&)> onDeniedAndDontAskAgain;

    // Runs the callback that matches the answer, if it is set.
    void Answer(const std::string& permission, PermissionAnswer answer) const;
};

class IPermissionService {
public:
    virtual ~IPermissionService() = default;
    virtual bool HasPermission(const std::string& permission) const = 0;
    virtual void RequestPermission(const std::string& permission, PermissionCallbacks callbacks) = 0;
};

}  // namespace Engine::System
