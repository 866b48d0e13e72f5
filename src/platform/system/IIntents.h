#pragma once
// Handing the user over to other apps: a web address, the app's store listing, the Wi-Fi
// settings. A failure is returned (callers log it and go on); nothing is thrown.

#include <string>

#include "platform/system/Result.h"

namespace Engine::System {

class IIntents {
public:
    virtual ~IIntents() = default;
    virtual Status OpenUrl(const std::string& url) = 0;
    // The store's web page of the app with this package identifier.
    virtual Status OpenStoreWebPage(const std::string& appId) = 0;
    // The store application's details link for the identifier.
    virtual Status OpenStoreApp(const std::string& appId) = 0;
    virtual Status OpenWifiSettings() = 0;
};

}  // namespace Engine::System
