#pragma once
// Intents for tests: each call as text ("url https://...", "store-web com.x.y", "store-app
// com.x.y", "wifi"); a test may make them fail.

#include <string>
#include <vector>

#include "platform/system/IIntents.h"

namespace Engine::System {

class FakeIntents : public IIntents {
public:
    Status OpenUrl(const std::string& url) override { return Record("url " + url); }
    Status OpenStoreWebPage(const std::string& appId) override { return Record("store-web " + appId); }
    Status OpenStoreApp(const std::string& appId) override { return Record("store-app " + appId); }
    Status OpenWifiSettings() override { return Record("wifi"); }

    std::vector<std::string> opened;
    std::string failWith;  // empty: every call succeeds

private:
    Status Record(std::string call) {
        opened.push_back(std::move(call));
        return failWith.empty() ? Status::Ok() : Status::Fail(failWith);
    }
};

}  // namespace Engine::System
