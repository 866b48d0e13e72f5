/*
 * Routes a permission answer to the one callback that matches it, passing the permission's name,
 * and runs it under Guard.
 */
#include "platform/engine/Guard.h"
#include "platform/system/IPermissionService.h"

namespace Engine::System {

void PermissionCallbacks::Answer(const std::string& permission, PermissionAnswer answer) const {
    const std::function<void(const std::string&)>* callback = nullptr;
    switch (answer) {
        case PermissionAnswer::Granted:
            callback = &onGranted;
            break;
        case PermissionAnswer::Denied:
            callback = &onDenied;
            break;
        case PermissionAnswer::DeniedAndDontAskAgain:
            callback = &onDeniedAndDontAskAgain;
            break;
    }
    // The pointer stays null for a value outside the three cases, and calling an empty
    // std::function would throw, so both are tested.
    if (callback && *callback) Guard("permission answer", [&] { (*callback)(permission); });
}

}  // namespace Engine::System
