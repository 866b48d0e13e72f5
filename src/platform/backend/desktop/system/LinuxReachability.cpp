/*
 * Reads the machine's interface addresses, folds them into one record per interface and derives a
 * reachability from the records. InternetReachability() answers from the forced state first, then
 * from the cached answer, then from a new reading. No server is contacted, so a local network
 * without internet access still counts as reachable.
 */
#include "platform/backend/desktop/system/LinuxReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace Engine::System {

namespace {

bool IsMobileBroadband(std::string_view name) {
    for (std::string_view prefix : {"wwan", "wwp", "ppp", "rmnet", "ccmni"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

NetworkReachability LinuxReachability::Classify(const std::vector<NetworkInterfaceInfo>& interfaces) {
    bool carrier = false;
    for (const NetworkInterfaceInfo& info : interfaces) {
        if (!info.up || !info.running || info.loopback || !info.hasAddress) continue;
        // One usable ordinary interface settles the answer. A mobile one is only remembered,
        // because a better one may follow: wwan0 before eth0 still gives the local network.
        if (!IsMobileBroadband(info.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> LinuxReachability::ReadInterfaces() {
    std::vector<NetworkInterfaceInfo> interfaces;
    ifaddrs* list = nullptr;
    // A failed call gives an empty list, which Classify() turns into NotReachable.
    if (getifaddrs(&list) != 0) return interfaces;
    // One entry per address: merge them by interface name.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        NetworkInterfaceInfo* info = nullptr;
        for (auto& known : interfaces)
            if (known.name == entry->ifa_name) info = &known;
        if (!info) {
            interfaces.push_back({entry->ifa_name});
            // Valid for this turn only: a later push_back may move the records.
            info = &interfaces.back();
        }
        info->up = info->up || (entry->ifa_flags & IFF_UP);
        info->running = info->running || (entry->ifa_flags & IFF_RUNNING);
        info->loopback = info->loopback || (entry->ifa_flags & IFF_LOOPBACK);
        // Entries may have no address or one of another family, such as the link layer; they add
        // their flags but not an address.
        if (entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6))
            info->hasAddress = true;
    }
    freeifaddrs(list);
    return interfaces;
}

LinuxReachability::LinuxReachability(const IClock* clock, Reader reader) : clock_(clock), reader_(std::move(reader)) {}

NetworkReachability LinuxReachability::InternetReachability() const {
    if (override_) return *override_;
    if (!clock_) return Classify(reader_());
    double now = clock_->Now();
    // A clock that went backwards also forces a reading; otherwise the old answer would hold until
    // the clock had caught up.
    if (!cached_ || now - readAt_ >= kRefreshSeconds || now < readAt_) {
        cached_ = Classify(reader_());
        readAt_ = now;
    }
    return *cached_;
}

}  // namespace Engine::System
