#pragma once
// The open descriptors of this test process that a program it started would inherit: every one
// beyond the standard three that is not close-on-exec. Tests take the set before and after the
// code under test and compare.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace TestSupport {

inline std::set<int> InheritableDescriptors() {
    std::set<int> fds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = std::atoi(entry.path().filename().c_str());
        int flags = ::fcntl(fd, F_GETFD);
        if (fd > STDERR_FILENO && flags >= 0 && !(flags & FD_CLOEXEC)) fds.insert(fd);
    }
    return fds;
}

// What a descriptor is open on ("socket:[123]", a path), for messages.
inline std::string DescriptorTarget(int fd) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

// The descriptors in after that were not in before, each with what it is open on.
inline std::string NewDescriptors(const std::set<int>& before, const std::set<int>& after) {
    std::string out;
    for (int fd : after)
        if (!before.count(fd)) out += std::to_string(fd) + " (" + DescriptorTarget(fd) + ") ";
    return out;
}

}  // namespace TestSupport
