#include "platform/system/ContentServer.h"

#include "platform/engine/Log.h"

namespace Engine::System::ContentServer {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string Pick(const ISettingsStore& store, const char* key, const std::string& fallback) {
    if (!store.HasKey(key)) return fallback;
    std::string stored = store.GetString(key);
    Status usable = CheckBase(stored);
    if (usable) return stored;
    Log::Error("Setting {0} ignored: {1}", key, usable.error());
    return fallback;
}

}  // namespace

Status CheckBase(std::string_view base) {
    std::string text(base);
    for (char c : base)
        if (static_cast<unsigned char>(c) <= ' ')
            return Status::Fail("content server address has blanks or controls: \"" + text + "\"");
    bool known = StartsWith(base, "https://") || StartsWith(base, "http://") || StartsWith(base, "file:///");
    if (!known) return Status::Fail("content server address is not https, http or file: \"" + text + "\"");
    size_t hostStart = base.find("://") + 3;
    if (!StartsWith(base, "file:") && (base.size() <= hostStart || base[hostStart] == '/'))
        return Status::Fail("content server address has no host: \"" + text + "\"");
    if (base.back() != '/') return Status::Fail("content server address does not end in \"/\": \"" + text + "\"");
    if (base.find_first_of("?#") != std::string_view::npos)
        return Status::Fail("content server address has a query or fragment: \"" + text + "\"");
    return Status::Ok();
}

ContentServerAddresses Load(const ISettingsStore& store, const ContentServerAddresses& defaults) {
    return {Pick(store, kVideoBaseKey, defaults.videoBase), Pick(store, kCallBaseKey, defaults.callBase)};
}

}  // namespace Engine::System::ContentServer
