#pragma once
// Whether the device has a network, and of which kind.

namespace Engine::System {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability InternetReachability() const = 0;
    bool IsReachable() const { return InternetReachability() != NetworkReachability::NotReachable; }
};

}  // namespace Engine::System
