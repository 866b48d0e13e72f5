#pragma once
// Permissions for tests: records every request and holds its callbacks until the test answers.

#include <map>
#include <string>
#include <vector>

#include "platform/system/IPermissionService.h"

namespace Engine::System {

class FakePermissionService : public IPermissionService {
public:
    struct Request {
        std::string permission;
        PermissionCallbacks callbacks;
    };

    bool HasPermission(const std::string& permission) const override;
    void RequestPermission(const std::string& permission, PermissionCallbacks callbacks) override;

    void SetGranted(const std::string& permission, bool granted);
    // Answers the oldest unanswered request (a grant also makes HasPermission true); false
    // when none is waiting.
    bool Answer(PermissionAnswer answer);
    const std::vector<std::string>& Asked() const { return asked_; }
    size_t WaitingCount() const { return waiting_.size(); }
    int checks() const { return checks_; }

private:
    std::map<std::string, bool> granted_;
    std::vector<std::string> asked_;
    std::vector<Request> waiting_;
    mutable int checks_ = 0;
};

}  // namespace Engine::System
