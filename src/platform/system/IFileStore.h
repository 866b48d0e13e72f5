#pragma once
// The app's persistent data folder. Names are relative to the folder ("videos/a.mp4"); a name
// that is absolute or would leave the folder ("../x") is refused with an error, because some
// names come from downloaded catalogues.

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Result.h"

namespace Engine::System {

class IFileStore {
public:
    virtual ~IFileStore() = default;
    // Absolute path of the data folder.
    virtual const std::string& Root() const = 0;
    // Absolute path of a name inside the data folder.
    virtual Result<std::string> PathOf(std::string_view name) const = 0;
    virtual bool Exists(std::string_view name) const = 0;
    // The bytes of a regular file; anything else under the name (a folder, a device, a pipe)
    // is an error, never an endless or failing read.
    virtual Result<std::string> Read(std::string_view name) const = 0;
    // Replaces the file whole: the bytes go to a temporary file that is renamed over the name,
    // so no half-written file ever carries it. Missing folders are created.
    virtual Status Write(std::string_view name, std::string_view bytes) = 0;
    // Removing a file that is not there succeeds.
    virtual Status Delete(std::string_view name) = 0;
    // Moves a file or folder to a new name that is not taken yet (to set aside something
    // unreadable). Stores that cannot move things refuse.
    virtual Status Rename(std::string_view from, std::string_view to) {
        return Status::Fail("cannot move " + std::string(from) + " to " + std::string(to) + " in this store");
    }
    // Names (relative to the data folder, sorted) of the files and folders directly inside a
    // folder of it; "" is the data folder itself.
    virtual Result<std::vector<std::string>> List(std::string_view folder = "") const = 0;
};

}  // namespace Engine::System
