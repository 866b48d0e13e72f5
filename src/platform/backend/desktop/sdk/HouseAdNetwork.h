#pragma once
// The small ad network behind the desktop stand-ins of both ad SDKs. It decides whether a load
// fills and which creative it serves, how long loads take and whether a shown ad fails (all
// from ads.json, randomness through Engine::Random), and times the stand-ins' delayed work on
// real time: due work is handed to the main-thread dispatcher, so every event reaches the app
// on the main thread, in a later frame than the call that caused it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/backend/desktop/sdk/HouseAdConfig.h"
#include "platform/backend/desktop/sdk/SdkOverlay.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Sdk {

class HouseAdNetwork {
public:
    enum class LoadResult { Filled, NoFill, Offline };
    struct LoadOutcome {
        LoadResult result = LoadResult::NoFill;
        HouseAdCreative creative;  // when filled
    };

    HouseAdNetwork(Engine::Runtime& runtime, HouseAdConfig config);
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    const HouseAdConfig& config() const { return config_; }
    void SetConfig(HouseAdConfig config) { config_ = std::move(config); }
    // Whether the device is online (loads fail without network). Online when not set.
    void SetOnlineCheck(std::function<bool()> isOnline) { isOnline_ = std::move(isOnline); }
    bool IsOnline() const { return !isOnline_ || isOnline_(); }

    LoadOutcome DecideLoad(HouseAdFormat format);
    // Whether a full-screen ad that is about to show fails instead.
    bool DecideDisplayFailure();
    float NextLoadLatency();

    // Runs fn once, seconds of real time from now (never earlier than the next frame), unless
    // the owner is gone by then.
    uint64_t After(double seconds, std::weak_ptr<void> owner, std::function<void()> fn);
    void Cancel(uint64_t id);
    // Runs fn every frame with the real-time delta until it returns false or the owner is gone.
    void EveryFrame(std::weak_ptr<void> owner, std::function<bool(double delta)> fn);
    size_t PendingCount() const { return timers_.size(); }

    SdkOverlay& overlay() { return overlay_; }
    BottomAdSlot& bottomSlot() { return bottomSlot_; }

private:
    struct Timer {
        uint64_t id;
        double due;
        std::weak_ptr<void> owner;
        std::function<void()> fn;
    };
    struct Ticker {
        std::weak_ptr<void> owner;
        std::function<bool(double)> fn;
    };
    void Pump();
    double Now() const;

    Engine::Runtime& runtime_;
    int systemId_ = 0;
    HouseAdConfig config_;
    std::function<bool()> isOnline_;
    std::vector<Timer> timers_;
    std::vector<Ticker> tickers_;
    uint64_t nextTimerId_ = 1;
    double lastPump_ = -1;
    size_t nextCreative_[kHouseAdFormatCount] = {};
    SdkOverlay overlay_;
    BottomAdSlot bottomSlot_;
};

}  // namespace Sdk
