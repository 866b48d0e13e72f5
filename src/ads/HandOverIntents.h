#pragma once
// The intents of the device, as the app uses them: each one that hands the user to another
// app (a web page, the store, the Wi-Fi settings) tells the app-open ad manager first, so the
// return from there is not taken for a return to the app that earns an app-open ad.

#include "platform/system/IIntents.h"

class HandOverIntents : public Engine::System::IIntents {
public:
    explicit HandOverIntents(Engine::System::IIntents& device) : device_(device) {}

    Engine::System::Status OpenUrl(const std::string& url) override;
    Engine::System::Status OpenStoreWebPage(const std::string& appId) override;
    Engine::System::Status OpenStoreApp(const std::string& appId) override;
    Engine::System::Status OpenWifiSettings() override;

private:
    Engine::System::Status Noted(Engine::System::Status opened);

    Engine::System::IIntents& device_;
};
