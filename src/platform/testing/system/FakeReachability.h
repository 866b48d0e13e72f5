#pragma once
// Reachability for tests: whatever the test sets (a local network by default).

#include "platform/system/IReachability.h"

namespace Engine::System {

class FakeReachability : public IReachability {
public:
    NetworkReachability InternetReachability() const override {
        ++checks;
        return state;
    }
    NetworkReachability state = NetworkReachability::ReachableViaLocalAreaNetwork;
    mutable int checks = 0;
};

}  // namespace Engine::System
