#include "ui/ContentSprite.h"

#include <map>
#include <string>

#include "core/assets/ContentCatalogues.h"
#include "platform/media/PictureFile.h"

namespace ContentSprite {
namespace {

// Pictures by content path; a failed read is kept as null so it is not retried every open.
std::map<std::string, Engine::TexturePtr>& Cache() {
    static std::map<std::string, Engine::TexturePtr> cache;
    return cache;
}

}  // namespace

UI::Sprite Load(const ContentRef& ref) { return Load(ref.path); }

UI::Sprite Load(const std::string& contentPath) {
    if (contentPath.empty()) return {};
    auto [it, inserted] = Cache().try_emplace(contentPath);
    if (inserted) {
        std::string file = ContentCatalogues::FileOf(ContentRef{contentPath});
        if (!file.empty()) it->second = Engine::Media::LoadPicture(file);
    }
    return it->second ? UI::Sprite(it->second, contentPath) : UI::Sprite();
}

void Clear() { Cache().clear(); }

}  // namespace ContentSprite
