#include "audio/ContentSound.h"

#include <filesystem>
#include <map>

#include "core/assets/ContentCatalogues.h"
#include "platform/engine/Log.h"

namespace ContentSound {
namespace {

// Clips by the file itself, so another content pack's file of the same name is read anew; a
// failed read is kept as null so it is neither retried nor logged again at every play.
std::map<std::string, Engine::Media::AudioClipPtr>& Cache() {
    static std::map<std::string, Engine::Media::AudioClipPtr> cache;
    return cache;
}

}  // namespace

Engine::Media::AudioClipPtr Load(const ContentRef& ref) {
    std::string file = ContentCatalogues::FileOf(ref);
    if (file.empty()) return nullptr;
    auto [it, inserted] = Cache().try_emplace(file);
    if (inserted) {
        it->second = Engine::Media::AudioClip::Deferred(file);
        if (it->second) it->second->SetName(std::filesystem::path(ref.path).stem().string());
        else Engine::Log::Warning("The sound {0} cannot be played", ref.path);
    }
    return it->second;
}

void Clear() { Cache().clear(); }

}  // namespace ContentSound
