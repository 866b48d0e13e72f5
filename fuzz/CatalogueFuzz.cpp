// The start-up content check: the small content pack with one of its catalogues or chat
// scripts (the first byte picks which) replaced by the input. Loading either succeeds or
// names what is wrong; it never crashes or throws.

#include "FuzzCheck.h"
#include "core/CatalogueFixture.h"
#include "core/framework/Resources.h"
#include "core/global/CoreStartup.h"
#include "platform/engine/Log.h"

namespace {

const char* const kFiles[] = {
    "catalogues/characters.json",
    "catalogues/selfies.json",
    "catalogues/horror_sounds.json",
    "catalogues/doors.json",
    "catalogues/videos.json",
    "catalogues/letter_borders.json",
    "chat/santa.json",
    "chat/ghost.tsv",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const MemoryFileStore pack = [] {
        Engine::Log::SetStderrEnabled(false);
        return SmallContent();
    }();
    MemoryFileStore content = pack;
    content.files[kFiles[data[0] % std::size(kFiles)]] = std::string(Fuzz::Text(data + 1, size - 1));
    const Engine::System::Status status = CoreStartup::Start(content, "https://content.example/");
    FUZZ_CHECK(status || !status.error().empty());
    Resources::Clear();
    return 0;
}
