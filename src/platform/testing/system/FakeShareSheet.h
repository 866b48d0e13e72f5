#pragma once
// A share sheet for tests: the requests made; a test may make the next share fail.

#include <string>
#include <vector>

#include "platform/system/IShareSheet.h"

namespace Engine::System {

class FakeShareSheet : public IShareSheet {
public:
    Status Share(const ShareRequest& request) override {
        shared.push_back(request);
        if (failWith.empty()) return Status::Ok();
        return Status::Fail(failWith);
    }
    std::vector<ShareRequest> shared;
    std::string failWith;  // empty: shares succeed
};

}  // namespace Engine::System
