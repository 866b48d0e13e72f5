#include "ads/HandOverIntents.h"

#include "ads/AppOpenAdManager.h"

Engine::System::Status HandOverIntents::Noted(Engine::System::Status opened) {
    // Only a hand-over that happened: a failed one leaves the user in the app.
    if (opened) AppOpenAdManager::HandOverToOtherApp();
    return opened;
}

Engine::System::Status HandOverIntents::OpenUrl(const std::string& url) { return Noted(device_.OpenUrl(url)); }

Engine::System::Status HandOverIntents::OpenStoreWebPage(const std::string& appId) {
    return Noted(device_.OpenStoreWebPage(appId));
}

Engine::System::Status HandOverIntents::OpenStoreApp(const std::string& appId) {
    return Noted(device_.OpenStoreApp(appId));
}

Engine::System::Status HandOverIntents::OpenWifiSettings() { return Noted(device_.OpenWifiSettings()); }
