#pragma once
// The data folder on the desktop's disk.

#include "platform/system/IFileStore.h"

namespace Engine::System {

class DiskFileStore : public IFileStore {
public:
    // Creates the folder when it is missing; a relative root is taken from the working folder.
    explicit DiskFileStore(const std::string& root);

    const std::string& Root() const override { return root_; }
    Result<std::string> PathOf(std::string_view name) const override;
    bool Exists(std::string_view name) const override;
    Result<std::string> Read(std::string_view name) const override;
    Status Write(std::string_view name, std::string_view bytes) override;
    Status Delete(std::string_view name) override;
    Status Rename(std::string_view from, std::string_view to) override;
    Result<std::vector<std::string>> List(std::string_view folder = "") const override;

private:
    std::string root_;
};

}  // namespace Engine::System
