// The address checks: the HTTP client's policy (https anywhere, plain http to this machine
// only, file:// inside one folder), the content-server base settings and the start-up check
// of the content server address. Any text is accepted or refused with a reason. The folder
// open to file addresses holds a file, a subfolder and links out of it and within it.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "core/global/CoreStartup.h"
#include "platform/backend/desktop/system/UrlPolicy.h"
#include "platform/system/ContentServer.h"

namespace {

// <tmp>/nocturo-fuzz-address-XXXXXX/server is the folder; outside/ lies beside it.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        namespace fs = std::filesystem;
        char made[] = "/tmp/nocturo-fuzz-address-XXXXXX";
        if (!mkdtemp(made)) std::abort();
        const fs::path base(made);
        fs::create_directories(base / "server" / "videos");
        fs::create_directories(base / "outside");
        std::ofstream(base / "server" / "remote_config.json") << "{}";
        std::ofstream(base / "outside" / "secret") << "secret";
        fs::create_symlink(base / "outside", base / "server" / "out");
        fs::create_symlink("videos", base / "server" / "in");
        return fs::canonical(base / "server");
    }();
    return folder;
}

// Whether path names the folder or something below it, name by name.
bool Inside(const std::filesystem::path& path) {
    const std::filesystem::path& folder = Folder();
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    const Engine::System::Result<Engine::System::UrlPolicy::Scheme> scheme = Engine::System::UrlPolicy::Check(text);
    FUZZ_CHECK(scheme || !scheme.error().empty());
    (void)Engine::System::UrlPolicy::IsLoopbackHost(text);

    // The file a confined address reads, resolved once more, lies inside the folder. Relative
    // names in the input are taken from inside the folder, where the fuzzer can reach its links.
    const std::string url = text.rfind("file://", 0) == 0 ? text : "file://" + Folder().string() + "/" + text;
    const Engine::System::Result<std::string> confined = Engine::System::UrlPolicy::ConfineFile(url, Folder().string());
    FUZZ_CHECK(confined || !confined.error().empty());
    if (confined) {
        const Engine::System::Result<std::string> path = Engine::System::UrlPolicy::FilePath(*confined);
        FUZZ_CHECK(path);
        std::error_code ec;
        FUZZ_CHECK(Inside(std::filesystem::canonical(*path, ec)) && !ec);
    }

    const Engine::System::Status base = Engine::System::ContentServer::CheckBase(text);
    FUZZ_CHECK(base || !base.error().empty());
    // An accepted base ends in "/", so a file name appended to it stays below it.
    if (base) FUZZ_CHECK(!text.empty() && text.back() == '/');

    const Engine::System::Status startup = CoreStartup::CheckContentServerUrl(text);
    FUZZ_CHECK(startup || !startup.error().empty());
    if (startup) FUZZ_CHECK(!text.empty() && text.back() == '/');
    return 0;
}
