#pragma once
// Screen orientation for tests: every orientation asked for, in order.

#include <vector>

#include "platform/system/IScreenOrientation.h"

namespace Engine::System {

class FakeScreenOrientation : public IScreenOrientation {
public:
    void SetOrientation(ScreenOrientation orientation) override { requested.push_back(orientation); }
    ScreenOrientation Orientation() const override {
        return requested.empty() ? ScreenOrientation::Portrait : requested.back();
    }
    std::vector<ScreenOrientation> requested;
};

}  // namespace Engine::System
