/*
 * Puts the folder's path in front of a store name, so what goes in through the store interface is
 * a real file that can also be opened by path. The constructor creates the folder, reads and
 * writes go straight to disk with nothing cached, and the destructor deletes the whole tree.
 */
#pragma once
// A data folder on disk for one test, provided as the app's file store and removed afterwards.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/engine/Service.h"
#include "platform/system/IFileStore.h"

class TempDataFolder : public Engine::System::IFileStore {
public:
    TempDataFolder() {
        static int made = 0;
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // run apart: the third folder of process 512 ends in "512-3".
        root_ = (std::filesystem::temp_directory_path() /
                 ("nocturo-videos-" + std::to_string(getpid()) + "-" + std::to_string(++made)))
                    .string();
        std::filesystem::create_directories(root_);
    }
    ~TempDataFolder() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& Root() const override { return root_; }
    Engine::System::Result<std::string> PathOf(std::string_view name) const override {
        return Engine::System::Result<std::string>::Ok(root_ + "/" + std::string(name));
    }
    bool Exists(std::string_view name) const override {
        return std::filesystem::exists(root_ + "/" + std::string(name));
    }
    Engine::System::Result<std::string> Read(std::string_view name) const override {
        std::ifstream in(root_ + "/" + std::string(name), std::ios::binary);
        if (!in) return Engine::System::Result<std::string>::Fail("no such file");
        std::ostringstream out;
        // For an empty file this sets the fail bit on out, but out.str() is still "", so the
        // result is Ok with no bytes rather than a failure.
        out << in.rdbuf();
        return Engine::System::Result<std::string>::Ok(out.str());
    }
    Engine::System::Status Write(std::string_view name, std::string_view bytes) override {
        std::filesystem::path path = root_ + "/" + std::string(name);
        // Names may hold folders, as in "nocturo/calls/bat_1.mp4", and ofstream does not create
        // them itself.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return Engine::System::Status::Ok();
    }
    Engine::System::Status Delete(std::string_view name) override {
        std::error_code ignored;
        std::filesystem::remove(root_ + "/" + std::string(name), ignored);
        return Engine::System::Status::Ok();
    }
    Engine::System::Result<std::vector<std::string>> List(std::string_view) const override {
        return Engine::System::Result<std::vector<std::string>>::Ok({});
    }
    // Every regular file below the folder, relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // Directory order is unspecified, so sort the result before comparing it with a list.
        for (auto& entry : std::filesystem::recursive_directory_iterator(root_))
            if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), root_).string());
        return names;
    }

private:
    std::string root_;
    // Declared after root_, so it is destroyed first, while the path still exists.
    Engine::ScopedService<Engine::System::IFileStore> provided_{this};
};
