/*
 * Keeps grants in a map and unanswered requests in a queue; Answer joins the two by recording a
 * grant and then calling back.
 */
#include "platform/testing/system/FakePermissionService.h"

namespace Engine::System {

bool FakePermissionService::HasPermission(const std::string& permission) const {
    ++checks_;
    auto it = granted_.find(permission);
    // A permission that was never set counts as not granted.
    return it != granted_.end() && it->second;
}

void FakePermissionService::RequestPermission(const std::string& permission, PermissionCallbacks callbacks) {
    asked_.push_back(permission);
    waiting_.push_back({permission, std::move(callbacks)});
}

void FakePermissionService::SetGranted(const std::string& permission, bool granted) { granted_[permission] = granted; }

bool FakePermissionService::Answer(PermissionAnswer answer) {
    if (waiting_.empty()) return false;
    Request request = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    // Recorded before the callback, so that HasPermission is already true inside it. Any other
    // answer leaves an earlier grant in place.
    if (answer == PermissionAnswer::Granted) granted_[request.permission] = true;
    request.callbacks.Answer(request.permission, answer);
    return true;
}

}  // namespace Engine::System
