#pragma once
// Reachability on the desktop, read from the machine's network interfaces: an interface that
// is up, running and has an address counts; mobile-broadband ones are carrier data, every
// other one a local network. Automation can force a state (network off / on).

#include <optional>
#include <string>
#include <vector>

#include "platform/system/IReachability.h"

namespace Engine::System {

struct NetworkInterfaceInfo {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // IPv4 or IPv6
};

class LinuxReachability : public IReachability {
public:
    NetworkReachability InternetReachability() const override;

    // While set, answers this instead of looking at the interfaces.
    void SetOverride(std::optional<NetworkReachability> state) { override_ = state; }

    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);
    static std::vector<NetworkInterfaceInfo> ReadInterfaces();

private:
    std::optional<NetworkReachability> override_;
};

}  // namespace Engine::System
