#include "platform/backend/desktop/system/DesktopIntents.h"

#include "platform/system/StoreLinks.h"

namespace Engine::System {

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

DesktopIntents::DesktopIntents(DesktopOpener opener, std::vector<std::string> wifiSettingsCommand)
    : opener_(std::move(opener)), wifiSettingsCommand_(std::move(wifiSettingsCommand)) {}

Status DesktopIntents::OpenUrl(const std::string& url) {
    // Only web addresses: the opener would start the handler of any other scheme, and a file
    // address could open (or run) whatever lies on the disk.
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://"))
        return Status::Fail("refused to open \"" + url + "\": only web addresses (http, https) are opened");
    return opener_.Open(url);
}

Status DesktopIntents::OpenStoreWebPage(const std::string& appId) {
    Result<std::string> page = StoreLinks::WebPage(appId);
    if (!page) return Status::Fail(page.error());
    return opener_.Open(*page);
}

Status DesktopIntents::OpenStoreApp(const std::string& appId) { return OpenStoreWebPage(appId); }

Status DesktopIntents::OpenWifiSettings() {
    if (wifiSettingsCommand_.empty()) return Status::Fail("no Wi-Fi settings program on this desktop");
    return opener_.Run(wifiSettingsCommand_);
}

}  // namespace Engine::System
