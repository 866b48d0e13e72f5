/*
 * Vets a target and starts a program for it through launch_, which is Spawn() unless another
 * launcher was given. Success means only that the program was started; how it ended is not
 * reported.
 */
#include "platform/backend/desktop/system/DesktopOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace Engine::System {

DesktopOpener::DesktopOpener() : launch_(&DesktopOpener::Spawn) {}

Status DesktopOpener::Open(const std::string& target) {
    if (target.empty()) return Status::Fail("nothing to open");
    if (target[0] == '-') return Status::Fail("refused to open \"" + target + "\": it reads as an option");
    // The cast matters where char is signed: the bytes of a UTF-8 letter, such as 0xC3 0xA9, would
    // be negative there and count as below 0x20.
    for (char c : target)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return Status::Fail("refused to open an address with control characters");
    return Run({"xdg-open", target});
}

Status DesktopOpener::Run(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return Status::Fail("no program to start");
    return launch_(argv);
}

Status DesktopOpener::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // The array borrows the strings of argv, which outlive the call, and must end with a null
    // pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter does not belong in the app's output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else of the app goes along: not a descriptor that a library opened without
    // close-on-exec, nor one another thread is opening right now.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself instead of setting errno.
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return Status::Fail("cannot start " + argv[0] + ": " + std::strerror(error));
    // A child that nobody waits for stays behind as a zombie, so a thread of its own collects it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return Status::Ok();
}

}  // namespace Engine::System
