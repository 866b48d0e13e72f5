#pragma once
// Hands an address or a file to the desktop's opener (xdg-open). The target goes to the opener
// as one argument of its own, never through a shell, and targets that could be read as an
// option or carry control characters are refused. Tests replace the launcher.

#include <functional>
#include <string>
#include <vector>

#include "platform/system/Result.h"

namespace Engine::System {

class DesktopOpener {
public:
    // Starts a program with these arguments (argv[0] is the program) without waiting for it.
    using Launcher = std::function<Status(const std::vector<std::string>& argv)>;

    DesktopOpener();
    explicit DesktopOpener(Launcher launcher) : launch_(std::move(launcher)) {}

    Status Open(const std::string& target);
    Status Run(const std::vector<std::string>& argv);

    // Starts the program detached from this process (its exit is collected in the background).
    static Status Spawn(const std::vector<std::string>& argv);

private:
    Launcher launch_;
};

}  // namespace Engine::System
