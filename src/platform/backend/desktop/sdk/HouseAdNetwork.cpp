#include "platform/backend/desktop/sdk/HouseAdNetwork.h"

#include <algorithm>

#include "platform/engine/Guard.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Sdk {

HouseAdNetwork::HouseAdNetwork(Engine::Runtime& runtime, HouseAdConfig config)
    : runtime_(runtime), config_(std::move(config)) {
    systemId_ = runtime_.AddSystem(Engine::FramePhase::Input, [this] { Pump(); });
}

HouseAdNetwork::~HouseAdNetwork() { runtime_.RemoveSystem(systemId_); }

double HouseAdNetwork::Now() const { return Engine::Time::realtimeSinceStartupAsDouble(); }

HouseAdNetwork::LoadOutcome HouseAdNetwork::DecideLoad(HouseAdFormat format) {
    LoadOutcome outcome;
    if (!IsOnline()) {
        outcome.result = LoadResult::Offline;
        return outcome;
    }
    bool fills = config_.fill == HouseAdFill::Always ||
                 (config_.fill == HouseAdFill::Flaky && Engine::Random::value() < config_.fillRate);
    if (!fills) return outcome;
    std::vector<const HouseAdCreative*> candidates;
    for (auto& c : config_.creatives)
        if (c.Serves(format)) candidates.push_back(&c);
    if (candidates.empty()) return outcome;  // nothing to serve is no fill
    // Creatives rotate so consecutive ads differ, as a real network's would.
    size_t& next = nextCreative_[static_cast<int>(format)];
    outcome.creative = *candidates[next % candidates.size()];
    ++next;
    outcome.result = LoadResult::Filled;
    return outcome;
}

bool HouseAdNetwork::DecideDisplayFailure() {
    if (config_.fill != HouseAdFill::Flaky || config_.failureRate <= 0) return false;
    return Engine::Random::value() < config_.failureRate;
}

float HouseAdNetwork::NextLoadLatency() {
    if (config_.loadLatencyMax <= config_.loadLatencyMin) return config_.loadLatencyMin;
    return Engine::Random::Range(config_.loadLatencyMin, config_.loadLatencyMax);
}

uint64_t HouseAdNetwork::After(double seconds, std::weak_ptr<void> owner, std::function<void()> fn) {
    uint64_t id = nextTimerId_++;
    timers_.push_back({id, Now() + std::max(0.0, seconds), std::move(owner), std::move(fn)});
    return id;
}

void HouseAdNetwork::Cancel(uint64_t id) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

void HouseAdNetwork::EveryFrame(std::weak_ptr<void> owner, std::function<bool(double)> fn) {
    tickers_.push_back({std::move(owner), std::move(fn)});
}

void HouseAdNetwork::Pump() {
    double now = Now();
    double delta = lastPump_ < 0 ? 0 : now - lastPump_;
    lastPump_ = now;
    // Tickers start in the frame after the one that added them, so their first delta is real.
    auto tickers = std::move(tickers_);
    tickers_.clear();

    // Work scheduled while this runs waits for the next frame.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Timer& a, const Timer& b) { return a.due < b.due || (a.due == b.due && a.id < b.id); });
    // Due work reaches the stand-ins through the main-thread dispatcher, the one road by which
    // SDK answers come to app code; it runs later in this same frame.
    for (auto& t : due) {
        if (t.owner.expired()) continue;
        Engine::MainThreadDispatcher::Post([owner = t.owner, fn = std::move(t.fn)] {
            if (!owner.expired()) Engine::Guard("house ad network", fn);
        });
    }

    std::vector<Ticker> keep;
    for (auto& t : tickers) {
        if (t.owner.expired()) continue;
        bool again = false;
        Engine::Guard("house ad network", [&] { again = t.fn(delta); });
        if (again) keep.push_back(std::move(t));
    }
    // Tickers added by the ones that ran go after the survivors.
    keep.insert(keep.end(), std::make_move_iterator(tickers_.begin()), std::make_move_iterator(tickers_.end()));
    tickers_ = std::move(keep);
}

}  // namespace Sdk
