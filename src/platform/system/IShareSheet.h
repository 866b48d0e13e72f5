#pragma once
// The system share sheet: files (absolute paths) with a subject and a text.

#include <string>
#include <vector>

#include "platform/system/Result.h"

namespace Engine::System {

struct ShareRequest {
    std::vector<std::string> files;
    std::string subject;
    std::string text;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual Status Share(const ShareRequest& request) = 0;
};

}  // namespace Engine::System
