/*
 * Asynchronous requests are held rather than answered: a dependency check or a fetch stores its
 * callback, and the test later runs it through `Answer`, `SucceedFetch` or `EndFetch`, so the
 * waiting state can be inspected in between. Activation answers at once. The analytics and
 * attribution doubles are synchronous and either append to a public list or throw while `failing`
 * is set.
 */
#pragma once
// Small test doubles of the SDKs that remote configuration and analytics talk to: each records
// what it was asked and lets the test decide when and how it answers.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdk/IAnalytics.h"
#include "platform/sdk/IAttribution.h"
#include "platform/sdk/IRemoteConfig.h"
#include "platform/sdk/ISdkCore.h"

namespace ServicesTest {

class FakeSdkCore : public Sdk::ISdkCore {
public:
    int checks = 0;
    int defaultInstanceReads = 0;

    void CheckAndFixDependenciesAsync(std::function<void(Sdk::DependencyStatus)> onDone) override {
        ++checks;
        pending_.push_back(std::move(onDone));
    }
    const Sdk::SdkApp& DefaultInstance() override {
        ++defaultInstanceReads;
        return app_;
    }
    // Answers the oldest check that has not answered yet.
    void Answer(Sdk::DependencyStatus status) {
        // The callback leaves the queue before it runs, so it may ask for another check, which
        // then waits its turn. At least one check must be pending, as `front` on an empty deque is
        // undefined.
        auto next = std::move(pending_.front());
        pending_.pop_front();
        next(status);
    }
    size_t Pending() const { return pending_.size(); }

private:
    std::deque<std::function<void(Sdk::DependencyStatus)>> pending_;
    Sdk::SdkApp app_{"[DEFAULT]"};
};

// A remote value passes through three maps: `server`, then `fetched_` on a successful fetch, then
// `active_` on activation. Setting `server["k"]` therefore changes nothing in `GetValue` until
// both steps have happened.
class FakeRemoteConfig : public Sdk::IRemoteConfig {
public:
    std::map<std::string, Sdk::ConfigDefault> defaults;
    std::map<std::string, std::string> server;  // what the next successful fetch brings
    int fetches = 0;
    int activations = 0;
    Sdk::ConfigInfo info;

    void SetDefaultsAsync(const std::map<std::string, Sdk::ConfigDefault>& values) override { defaults = values; }
    void FetchAsync(double, std::function<void(Sdk::TaskStatus)> onDone) override {
        ++fetches;
        // There is one slot, so a second fetch started before the first is answered replaces its
        // callback, which then never runs.
        pendingFetch_ = std::move(onDone);
    }
    Sdk::ConfigInfo Info() const override { return info; }
    void ActivateAsync(std::function<void(bool)> onDone) override {
        ++activations;
        // The whole map is replaced, so a key absent from the last successful fetch falls back to
        // its default.
        active_ = fetched_;
        if (onDone) onDone(true);
    }
    Sdk::ConfigValue GetValue(const std::string& key) const override {
        // Activated values win over defaults, and a key in neither map gives a default-constructed
        // value.
        if (auto it = active_.find(key); it != active_.end()) return {it->second, Sdk::ValueSource::RemoteValue};
        if (auto it = defaults.find(key); it != defaults.end()) return Sdk::ConfigValue::FromDefault(it->second);
        return {};
    }

    void SucceedFetch(int64_t fetchTime = 1797940800) {
        fetched_ = server;
        // `info` is set before the callback runs, because the callback may read `Info()` to learn
        // how the fetch ended.
        info = {Sdk::FetchStatus::Success, Sdk::FetchFailureReason::None, 0, fetchTime};
        Complete(Sdk::TaskStatus::RanToCompletion);
    }
    // `fetched_` is left alone, so activating after a failed fetch still brings the values of the
    // last successful one.
    void EndFetch(Sdk::TaskStatus task, Sdk::FetchStatus status, Sdk::FetchFailureReason reason,
                  int64_t throttledUntil = 0) {
        info = {status, reason, throttledUntil, 0};
        Complete(task);
    }
    bool FetchPending() const { return static_cast<bool>(pendingFetch_); }

private:
    void Complete(Sdk::TaskStatus task) {
        // The slot is emptied before the call, so a callback that fetches again keeps its new
        // request and `FetchPending` is right meanwhile. With no fetch pending, the call throws
        // `std::bad_function_call`.
        auto done = std::move(pendingFetch_);
        pendingFetch_ = nullptr;
        done(task);
    }
    std::function<void(Sdk::TaskStatus)> pendingFetch_;
    std::map<std::string, std::string> fetched_, active_;
};

class FakeAnalytics : public Sdk::IAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<Sdk::AnalyticsParameter> parameters;
    };
    std::vector<Event> events;
    bool failing = false;

    void LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) override {
        // Throwing comes before recording, so `events` holds only the events that were accepted.
        if (failing) throw std::runtime_error("analytics transport is down");
        events.push_back({name, parameters});
    }
};

class FakeAttribution : public Sdk::IAttribution {
public:
    struct Revenue {
        std::string monetizationNetwork;
        Sdk::MediationNetwork mediationNetwork;
        double revenue;
        std::string currency;
        std::map<std::string, std::string> values;
    };
    std::vector<Revenue> revenues;
    bool failing = false;

    // Plain events are dropped; only revenue is recorded.
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void LogAdRevenue(const std::string& monetizationNetwork, Sdk::MediationNetwork mediationNetwork, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& values) override {
        if (failing) throw std::runtime_error("attribution rejected the revenue");
        revenues.push_back({monetizationNetwork, mediationNetwork, revenue, currency, values});
    }
};

}  // namespace ServicesTest
