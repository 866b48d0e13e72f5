#pragma once
// Intents on the desktop: web and file addresses go to the desktop's opener; the store has no
// application here, so its details link opens the store's web page; the Wi-Fi settings are a
// program of the desktop (a setting of the shell; none configured fails with an error).

#include <string>
#include <vector>

#include "platform/backend/desktop/system/DesktopOpener.h"
#include "platform/system/IIntents.h"

namespace Engine::System {

class DesktopIntents : public IIntents {
public:
    DesktopIntents(DesktopOpener opener, std::vector<std::string> wifiSettingsCommand);

    Status OpenUrl(const std::string& url) override;
    Status OpenStoreWebPage(const std::string& appId) override;
    Status OpenStoreApp(const std::string& appId) override;
    Status OpenWifiSettings() override;

private:
    DesktopOpener opener_;
    std::vector<std::string> wifiSettingsCommand_;
};

}  // namespace Engine::System
