#pragma once
// Media made with ffmpeg for the scene tests: each folder is made once per test process, in a
// temporary folder of the process's own that is removed when the process ends, and content
// read from such a folder so that its clips really play.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "core/MemoryFileStore.h"

namespace TestSupport {

// Runs ffmpeg quietly on args (paths quoted by the caller); throws naming them when it fails.
inline void Ffmpeg(const std::string& args) {
    std::string command = "ffmpeg -nostdin -v error -y " + args + " 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg could not make " + args);
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The folder named after tag, filled by make on its first use in this process.
inline const std::string& MediaFolder(const std::string& tag,
                                      const std::function<void(const std::filesystem::path&)>& make) {
    struct Folder {
        std::filesystem::path dir;
        std::string path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static std::map<std::string, std::unique_ptr<Folder>> folders;
    std::unique_ptr<Folder>& folder = folders[tag];
    if (!folder) {
        auto made = std::make_unique<Folder>();
        made->dir = std::filesystem::temp_directory_path() / ("nocturo-" + tag + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(made->dir);
        made->path = made->dir.string();
        make(made->dir);
        folder = std::move(made);
    }
    return folder->path;
}

}  // namespace TestSupport

// Content whose files are read from a real folder, so that its clips can be played.
class ClipContent : public MemoryFileStore {
public:
    explicit ClipContent(std::string root) : root_(std::move(root)) {}
    const std::string& Root() const override { return root_; }
    Engine::System::Result<std::string> PathOf(std::string_view name) const override {
        return Engine::System::Result<std::string>::Ok(root_ + "/" + std::string(name));
    }

private:
    std::string root_;
};
