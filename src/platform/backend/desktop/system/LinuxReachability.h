#pragma once
// Reachability on the desktop, read from the machine's network interfaces: an interface that
// is up, running and has an address counts; mobile-broadband ones are carrier data, every
// other one a local network. Automation can force a state (network off / on).
//
// Reading the interfaces is a system call over every address of the machine, and screens ask
// every frame: with a clock the answer is read again at most every kRefreshSeconds. A forced
// state holds from the next question on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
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
    static constexpr double kRefreshSeconds = 0.25;
    using Reader = std::function<std::vector<NetworkInterfaceInfo>()>;

    // clock: the real-time clock the answer is cached on; without one every question reads the
    // interfaces. reader: where the interfaces are read (the machine's unless a test says).
    explicit LinuxReachability(const IClock* clock = nullptr, Reader reader = ReadInterfaces);

    NetworkReachability InternetReachability() const override;

    // While set, answers this instead of looking at the interfaces.
    void SetOverride(std::optional<NetworkReachability> state) { override_ = state; }

    static NetworkReachability Classify(const std::vector<NetworkInterfaceInfo>& interfaces);
    static std::vector<NetworkInterfaceInfo> ReadInterfaces();

private:
    const IClock* clock_;
    Reader reader_;
    std::optional<NetworkReachability> override_;
    mutable std::optional<NetworkReachability> cached_;
    mutable double readAt_ = 0;
};

}  // namespace Engine::System
