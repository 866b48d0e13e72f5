/*
 * Answers reads, writes, deletes and listings from one map of names to text, so content loading
 * can be tested without a disk. Tests edit the public map directly or call Write, and every later
 * call sees the map as it then stands.
 */
#pragma once
// A content folder held in memory, for loading small catalogue fixtures.

#include <map>
#include <string>

#include "platform/system/IFileStore.h"

class MemoryFileStore : public Engine::System::IFileStore {
public:
    // Keys are names relative to the root, such as "chat/ghost.tsv". The transparent std::less<>
    // lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> files;

    const std::string& Root() const override { return root_; }
    // Only joins text, so a name with no entry in the map still gets a path.
    Engine::System::Result<std::string> PathOf(std::string_view name) const override {
        return Engine::System::Result<std::string>::Ok(root_ + "/" + std::string(name));
    }
    bool Exists(std::string_view name) const override { return files.find(name) != files.end(); }
    Engine::System::Result<std::string> Read(std::string_view name) const override {
        auto it = files.find(name);
        if (it == files.end()) return Engine::System::Result<std::string>::Fail("no such file");
        return Engine::System::Result<std::string>::Ok(it->second);
    }
    Engine::System::Status Write(std::string_view name, std::string_view bytes) override {
        files[std::string(name)] = std::string(bytes);
        return Engine::System::Status::Ok();
    }
    // Deleting a name that is not there also succeeds.
    Engine::System::Status Delete(std::string_view name) override {
        if (auto it = files.find(name); it != files.end()) files.erase(it);
        return Engine::System::Status::Ok();
    }
    // The argument is ignored: the whole map is listed, sorted by name.
    Engine::System::Result<std::vector<std::string>> List(std::string_view) const override {
        std::vector<std::string> names;
        for (auto& [name, _] : files) names.push_back(name);
        return Engine::System::Result<std::vector<std::string>>::Ok(names);
    }

private:
    std::string root_ = "/content";
};
