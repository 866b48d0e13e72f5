/*
 * Fetches a JSON object of settings through the transport in Settings and keeps three maps: the
 * defaults, the last fetched values and the active ones. A fetch fills only the fetched map;
 * GetValue sees the new values once ActivateAsync has copied them over. FetchAsync queues its
 * caller, and Finish answers the whole queue, reached through Complete or directly when throttled.
 * Work posted to the main thread checks a weak pointer to alive_, so what is still queued when the
 * object dies is dropped.
 */
#include "platform/backend/desktop/sdk/DesktopRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadDispatcher.h"

namespace Sdk {

DesktopRemoteConfig::DesktopRemoteConfig(Settings settings) : settings_(std::move(settings)) {}

DesktopRemoteConfig::~DesktopRemoteConfig() = default;

int64_t DesktopRemoteConfig::Now() const { return settings_.unixNow ? settings_.unixNow() : SystemUnixSeconds(); }

// Adds the slash only when a non-empty base lacks one: "content" and "content/" both give
// "content/remote_config.json", and an empty base gives the bare file name.
std::string DesktopRemoteConfig::Url() const {
    std::string base = settings_.baseUrl;
    if (!base.empty() && base.back() != '/') base.push_back('/');
    return base + settings_.fileName;
}

// Callers may capture this in fn, because fn does not run once alive_ is gone.
void DesktopRemoteConfig::Later(std::function<void()> fn) {
    std::weak_ptr<int> alive = alive_;
    Engine::MainThreadDispatcher::Post([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

// Replaces the whole set at once: keys of an earlier call that are not in this one disappear.
void DesktopRemoteConfig::SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults) {
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_[key] = ConfigValue::FromDefault(value).StringValue();
}

void DesktopRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) {
    int64_t now = Now();
    // With an expiration of 3600 and a fetch at 1000, a call at 4599 is answered from the cache
    // and one at 4600 asks again. An expiration of 0 skips the cache, and so does a failed last
    // fetch.
    if (!inFlight_ && cacheExpirationSeconds > 0 && info_.LastFetchStatus == FetchStatus::Success &&
        info_.FetchTime > 0 && now - info_.FetchTime < cacheExpirationSeconds) {
        // Fresh enough: answered from what was fetched before, without asking the server.
        Later([onDone] {
            if (onDone) Engine::Guard("remote config fetch callback", [&] { onDone(TaskStatus::RanToCompletion); });
        });
        return;
    }
    waiting_.push_back(std::move(onDone));
    if (inFlight_) return;  // joins the fetch under way

    // inFlight_ stays false here, so several throttled calls may each post an answer; the first
    // Finish empties the queue and the later ones find nobody waiting.
    if (info_.ThrottledEndTime > now) {
        Later([this] {
            info_.LastFetchStatus = FetchStatus::Failure;
            info_.LastFetchFailureReason = FetchFailureReason::Throttled;
            lastError_ = "Throttled";
            Finish(TaskStatus::Faulted);
        });
        return;
    }
    if ((settings_.isOnline && !settings_.isOnline()) || !settings_.fetch) {
        std::string why = settings_.fetch ? "The device is offline" : "No transport to the content server";
        Later([this, why] {
            FetchResponse r;
            r.error = why;
            Complete(r);
        });
        // Set so that calls made before the posted failure runs join it instead of starting their
        // own.
        inFlight_ = true;
        info_.LastFetchStatus = FetchStatus::Pending;
        return;
    }
    inFlight_ = true;
    info_.LastFetchStatus = FetchStatus::Pending;
    std::weak_ptr<int> alive = alive_;
    settings_.fetch(Url(), [this, alive](FetchResponse response) {
        // Any thread: the answer is handled on the main thread, if this object still exists.
        Engine::MainThreadDispatcher::Post([this, alive, response = std::move(response)] {
            if (!alive.expired()) Complete(response);
        });
    });
}

// The output map is cleared only after the body has proved to be an object, so a failure leaves it
// as it was. Numbers become their JSON text: 0.5 is kept as "0.5" and true as "true".
bool DesktopRemoteConfig::ParseValues(const std::string& body, std::map<std::string, std::string>& values,
                                      std::string& error) {
    auto root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded()) {
        error = "remote_config.json is not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "remote_config.json is not a JSON object";
        return false;
    }
    values.clear();
    for (auto& [key, value] : root.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
        else if (value.is_boolean()) values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number()) values[key] = value.dump();
        else Engine::Log::Warning("Remote config: key {0} is not a number, bool or string; skipped", key);
    }
    return true;
}

void DesktopRemoteConfig::Complete(const FetchResponse& response) {
    inFlight_ = false;
    int64_t now = Now();
    std::string error;
    std::map<std::string, std::string> values;
    if (response.transportOk && response.status == 200 && ParseValues(response.body, values, error)) {
        // Only a success replaces the fetched values; after a failure the earlier ones can still
        // be activated.
        fetched_ = std::move(values);
        hasFetched_ = true;
        info_.LastFetchStatus = FetchStatus::Success;
        info_.LastFetchFailureReason = FetchFailureReason::None;
        info_.FetchTime = now;
        lastError_.clear();
        Finish(TaskStatus::RanToCompletion);
        return;
    }
    info_.LastFetchStatus = FetchStatus::Failure;
    if (response.transportOk && response.status == 429) {
        int wait = response.retryAfterSeconds > 0 ? response.retryAfterSeconds : settings_.defaultThrottleSeconds;
        info_.LastFetchFailureReason = FetchFailureReason::Throttled;
        // A 429 at 1000 without a retry time blocks until 1060 with the default 60 seconds: a
        // fetch at 1059 is refused, one at 1060 goes out.
        info_.ThrottledEndTime = now + wait;
    } else {
        info_.LastFetchFailureReason = FetchFailureReason::Error;
    }
    lastError_ = !error.empty()            ? error
                 : !response.error.empty() ? response.error
                                           : "HTTP " + std::to_string(response.status);
    Engine::Log::Warning("Remote config: fetch of {0} failed: {1}", Url(), lastError_);
    Finish(TaskStatus::Faulted);
}

void DesktopRemoteConfig::Finish(TaskStatus status) {
    // The queue is moved out first because a callback may call FetchAsync again, which would grow
    // the vector during the loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& cb : waiting)
        if (cb) Engine::Guard("remote config fetch callback", [&] { cb(status); });
}

// The new values are active when this returns; only the callback waits for the dispatcher. The
// comparison has to come before the copy, or changed would always be false.
void DesktopRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    if (onDone)
        Later([onDone, changed] { Engine::Guard("remote config activate callback", [&] { onDone(changed); }); });
}

ConfigValue DesktopRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

}  // namespace Sdk
