#pragma once
// The remote-config SDK: in-app defaults, a fetch from the server, activation of the fetched
// values and reads by key. Completions arrive on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/sdk/ConfigValue.h"

namespace Sdk {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };
// How an asynchronous call ended.
enum class TaskStatus { RanToCompletion, Faulted, Canceled };

struct ConfigInfo {
    FetchStatus LastFetchStatus = FetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::None;
    int64_t ThrottledEndTime = 0;  // seconds since 1970-01-01 UTC; 0 when never throttled
    int64_t FetchTime = 0;         // time of the last successful fetch; 0 when none
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaultsAsync(const std::map<std::string, ConfigDefault>& defaults) = 0;
    // Values fetched less than cacheExpirationSeconds ago are reused; 0 always asks the server.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onDone) = 0;
    virtual ConfigInfo Info() const = 0;
    // Makes the last fetched values the ones GetValue reads. The callback (optional) tells
    // whether anything changed.
    virtual void ActivateAsync(std::function<void(bool)> onDone = {}) = 0;
    // The active fetched value, else the default, else an empty static value.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace Sdk
