#pragma once
// The remote-config SDK on the desktop: a fetch is a GET of remote_config.json from the
// content server (a JSON object of keys to numbers, bools or strings). No answer, a status
// other than 200 or a body that is not such an object is a failed fetch; a 429 answer
// throttles further fetches. Completions run on the main thread in a later frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/sdk/ContentFetch.h"
#include "platform/backend/desktop/sdk/UnixClock.h"
#include "platform/sdk/IRemoteConfig.h"

namespace Sdk {

class DesktopRemoteConfig : public IRemoteConfig {
public:
    struct Settings {
        // The content server's base address and the file below it.
        std::string baseUrl;
        std::string fileName = "remote_config.json";
        ContentFetch fetch;
        // Seconds since 1970 (UTC); the system clock when not set.
        UnixClock unixNow = SystemUnixSeconds;
        // Online when not set; offline fetches fail without asking the server.
        std::function<bool()> isOnline;
        // How long a 429 answer without Retry-After throttles fetches.
        int defaultThrottleSeconds = 60;
    };

    explicit DesktopRemoteConfig(Settings settings);
    ~DesktopRemoteConfig() override;

    void SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) override;
    ConfigInfo Info() const override { return info_; }
    void ActivateAsync(std::function<void(bool)> onDone = {}) override;
    ConfigValue GetValue(const std::string& key) const override;

    std::string Url() const;
    // Why the last fetch failed, in words; empty after a success.
    const std::string& lastError() const { return lastError_; }

    // Reads the body of remote_config.json: keys to value texts. False, with the reason, when
    // it is not a JSON object; entries that are not numbers, bools or strings are skipped.
    static bool ParseValues(const std::string& body, std::map<std::string, std::string>& values, std::string& error);

private:
    void Complete(const FetchResponse& response);
    void Finish(TaskStatus status);
    void Later(std::function<void()> fn);
    int64_t Now() const;

    Settings settings_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    bool inFlight_ = false;
    std::vector<std::function<void(TaskStatus)>> waiting_;
    ConfigInfo info_;
    std::string lastError_;
};

}  // namespace Sdk
