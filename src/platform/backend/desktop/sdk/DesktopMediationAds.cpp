/*
 * Runs the interstitial, rewarded, banner and MREC units of a mediation SDK against a house-ad
 * network. A load waits for the network's latency, asks DecideLoad for the outcome, stores the
 * creative with its info and raises the loaded or failed event. Full-screen units go from Load
 * through Show to Present, which opens the overlay and uses the ad up. Banner and MREC units go
 * from CreateSlot through LoadSlot to RefreshBottomSlot, and PayIfShown pays once an ad is both
 * loaded and visible. InitializeSdk has to succeed before a unit can load.
 */
#include "platform/backend/desktop/sdk/DesktopMediationAds.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace Sdk {
namespace {

const char* FormatCode(HouseAdFormat format) {
    switch (format) {
        case HouseAdFormat::Interstitial:
            return "INTER";
        case HouseAdFormat::Rewarded:
            return "REWARDED";
        case HouseAdFormat::Banner:
            return "BANNER";
        case HouseAdFormat::MRec:
            return "MREC";
        default:
            return "UNKNOWN";
    }
}

// The prefix lets one unit id serve as a banner and as an MREC at once: "u1" gives "banner:u1" and
// "mrec:u1", two entries in slots_. Any format other than MRec gets the banner prefix.
std::string SlotKey(HouseAdFormat format, const std::string& unit) {
    return (format == HouseAdFormat::MRec ? "mrec:" : "banner:") + unit;
}

// Names this SDK's views in the bottom slot, for example "mediation.mrec:u1", which keeps them
// apart from the "mobileads.banner:" owners of the other ad SDK.
std::string Owner(const std::string& key) { return "mediation." + key; }

// Call it only for a result that is not Filled; whatever is not Offline is reported as no fill.
MediationErrorInfo LoadError(HouseAdNetwork::LoadResult result) {
    if (result == HouseAdNetwork::LoadResult::Offline) return {MediationErrorCode::NoNetwork, "No network connection"};
    return {MediationErrorCode::NoFill, "No fill"};
}

}  // namespace

DesktopMediationAds::DesktopMediationAds(HouseAdNetwork& network) : network_(network) {}

// The overlay buttons and the MREC tap handler capture a plain this, so the views that could call
// them are taken down before the members go.
DesktopMediationAds::~DesktopMediationAds() {
    network_.overlay().Close(overlayId_);
    for (auto& [key, slot] : slots_) network_.bottomSlot().Remove(Owner(key));
}

// Ties the callback to alive_, which is released together with this object. The lambdas passed
// here capture a plain this, so delayed work should go through this method and not straight to the
// network.
void DesktopMediationAds::Later(double seconds, std::function<void()> fn) {
    network_.After(seconds, alive_, std::move(fn));
}

void DesktopMediationAds::SetSdkKey(const std::string& sdkKey) { sdkKey_ = sdkKey; }

// A second call while one is pending, or after success, does nothing. A failed start leaves both
// flags false, so the app can call again; it raises no event and only logs.
void DesktopMediationAds::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Later(network_.config().initLatency, [this] {
        initializing_ = false;
        // The key and the network are checked after the latency, so a key set shortly after
        // InitializeSdk still counts.
        if (sdkKey_.empty()) {
            Engine::Log::Error("Mediation SDK: no SDK key was set; the SDK does not start");
            return;
        }
        if (!network_.IsOnline()) {
            Engine::Log::Warning("Mediation SDK: no network; the SDK does not start");
            return;
        }
        initialized_ = true;
        OnSdkInitializedEvent.Raise(MediationSdkConfiguration{true});
    });
}

// Formats other than Rewarded fall to the interstitial events, and UnitsOf makes the same split;
// the two must agree, or a unit would report on the wrong events.
MediationFullscreenEvents& DesktopMediationAds::EventsOf(HouseAdFormat format) {
    if (format == HouseAdFormat::Rewarded) return Rewarded;
    return Interstitial;
}

std::map<std::string, DesktopMediationAds::Fullscreen>& DesktopMediationAds::UnitsOf(HouseAdFormat format) {
    return format == HouseAdFormat::Rewarded ? rewarded_ : interstitials_;
}

// Load and LoadSlot call this once per filled ad and keep the result, so the loaded and paid
// events of one ad carry the same revenue even if the config changes in between.
MediationAdInfo DesktopMediationAds::MakeInfo(HouseAdFormat format, const std::string& adUnitId,
                                              const HouseAdCreative& creative) const {
    MediationAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = FormatCode(format);
    info.NetworkName = network_.config().networkName;
    info.NetworkPlacement = creative.id;
    info.CreativeIdentifier = creative.id;
    info.Revenue = network_.config().RevenueOf(format);
    return info;
}

// ----- interstitial and rewarded

void DesktopMediationAds::LoadInterstitial(const std::string& adUnitId) { Load(HouseAdFormat::Interstitial, adUnitId); }
void DesktopMediationAds::LoadRewardedAd(const std::string& adUnitId) { Load(HouseAdFormat::Rewarded, adUnitId); }

// An ad on screen still has its info stored, so showing has to be tested as well; otherwise the
// unit would count as ready while its ad is being watched.
bool DesktopMediationAds::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = interstitials_.find(adUnitId);
    return initialized_ && it != interstitials_.end() && it->second.ad && !it->second.showing;
}

bool DesktopMediationAds::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = rewarded_.find(adUnitId);
    return initialized_ && it != rewarded_.end() && it->second.ad && !it->second.showing;
}

void DesktopMediationAds::ShowInterstitial(const std::string& adUnitId) { Show(HouseAdFormat::Interstitial, adUnitId); }
void DesktopMediationAds::ShowRewardedAd(const std::string& adUnitId) { Show(HouseAdFormat::Rewarded, adUnitId); }

void DesktopMediationAds::Load(HouseAdFormat format, const std::string& adUnitId) {
    if (!initialized_) {
        // The failure is raised from the dispatcher and not inside the call, so the app gets its
        // answer after Load has returned, as with a real load.
        Later(0, [this, format, adUnitId] {
            EventsOf(format).OnAdLoadFailed.Raise(
                adUnitId, {MediationErrorCode::SdkNotInitialized, "The SDK is not initialised"});
        });
        return;
    }
    Fullscreen& unit = UnitsOf(format)[adUnitId];
    // A repeated load is dropped without an event; the listener hears only about the load that is
    // already running or done.
    if (unit.loading || unit.ad) return;  // one ad per unit, as the SDK keeps it
    unit.loading = true;
    Later(network_.NextLoadLatency(), [this, format, adUnitId] {
        // Looked up again by id, so the callback does not hold a reference across the delay.
        // loading is cleared before any event, which lets a failure handler call Load again at
        // once.
        Fullscreen& u = UnitsOf(format)[adUnitId];
        u.loading = false;
        auto outcome = network_.DecideLoad(format);
        if (outcome.result != HouseAdNetwork::LoadResult::Filled) {
            EventsOf(format).OnAdLoadFailed.Raise(adUnitId, LoadError(outcome.result));
            return;
        }
        u.creative = outcome.creative;
        u.ad = MakeInfo(format, adUnitId, u.creative);
        EventsOf(format).OnAdLoaded.Raise(adUnitId, *u.ad);
    });
}

void DesktopMediationAds::Show(HouseAdFormat format, const std::string& adUnitId) {
    Later(0, [this, format, adUnitId] { Present(format, adUnitId); });
}

// Runs one dispatch after Show, so readiness is judged here and not at the time of the call. If
// Show is called twice in a row, the first run sets showing and the second ends with AdNotReady.
void DesktopMediationAds::Present(HouseAdFormat format, const std::string& adUnitId) {
    auto& events = EventsOf(format);
    auto& units = UnitsOf(format);
    auto it = units.find(adUnitId);
    if (!initialized_ || it == units.end() || !it->second.ad || it->second.showing) {
        MediationAdInfo info;
        info.AdUnitIdentifier = adUnitId;
        info.AdFormat = FormatCode(format);
        events.OnAdDisplayFailed.Raise(adUnitId, {MediationErrorCode::AdNotReady, "The ad is not ready"}, info);
        return;
    }
    Fullscreen& unit = it->second;
    // A copy, because unit.ad is reset on a failed display and on close while the later events
    // still need the info.
    MediationAdInfo info = *unit.ad;
    // The unit keeps its ad here, so the app can show it once the other overlay has closed. The
    // display failure below is different: it costs the ad.
    if (network_.overlay().IsShowing()) {
        events.OnAdDisplayFailed.Raise(
            adUnitId, {MediationErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is showing"}, info);
        return;
    }
    if (network_.DecideDisplayFailure()) {
        unit.ad.reset();  // a failed show uses the ad up
        events.OnAdDisplayFailed.Raise(adUnitId, {MediationErrorCode::DisplayFailed, "The ad failed to display"}, info);
        return;
    }

    bool rewarded = format == HouseAdFormat::Rewarded;
    SdkOverlayView view;
    view.kind = rewarded ? SdkOverlayKind::Rewarded : SdkOverlayKind::Interstitial;
    view.title = unit.creative.headline;
    view.body = unit.creative.body;
    view.callToAction = unit.creative.callToAction;
    view.advertiser = unit.creative.advertiser;
    view.image = unit.creative.image;
    view.color = unit.creative.color;
    // Only rewarded ads count down; interstitials pass -1 and get no frame callback below.
    view.countdown = rewarded ? network_.config().rewardedSeconds : -1;
    view.buttons = {{"AdClose", "Close"}, {"AdCallToAction", unit.creative.callToAction}};

    // Set before the overlay opens and the events go out, so a handler that asks whether the unit
    // is ready gets false.
    unit.showing = true;
    // Shared by the button handler and the rewarded countdown, which both outlive this call. The
    // close sets it, and the countdown reads it to stop.
    auto closed = std::make_shared<bool>(false);
    overlayId_ =
        network_.overlay().Open(std::move(view), [this, format, adUnitId, info, closed](const std::string& button) {
            if (button == "AdCallToAction") {
                Later(0, [this, format, adUnitId, info] { EventsOf(format).OnAdClicked.Raise(adUnitId, info); });
                return;
            }
            // A second tap on AdClose finds the flag set and is ignored, so OnAdHidden is raised
            // once per showing.
            if (button != "AdClose" || *closed) return;
            *closed = true;
            network_.overlay().Close(overlayId_);
            // The ad is dropped before OnAdHidden is queued. Load ignores a unit that still has an
            // ad, so a handler that loads the next one on hide depends on this order.
            auto& u = UnitsOf(format)[adUnitId];
            u.showing = false;
            u.ad.reset();
            Later(0, [this, format, adUnitId, info] { EventsOf(format).OnAdHidden.Raise(adUnitId, info); });
        });

    events.OnAdDisplayed.Raise(adUnitId, info);
    events.OnAdRevenuePaid.Raise(adUnitId, info);

    if (rewarded) {
        auto remaining = std::make_shared<double>(network_.config().rewardedSeconds);
        // A copy of the id keeps the countdown on its own overlay, even if overlayId_ later
        // belongs to another ad.
        uint64_t id = overlayId_;
        network_.EveryFrame(alive_, [this, adUnitId, info, closed, remaining, id](double delta) {
            if (*closed) return false;  // closed early: no reward
            *remaining -= delta;
            if (*remaining > 0) {
                // Rounded up, so the number reaches 0 only when the reward is due: with 4.2
                // seconds left it shows 5, with 0.3 left it shows 1.
                network_.overlay().SetCountdown(id, static_cast<float>(std::ceil(*remaining)));
                return true;
            }
            network_.overlay().SetCountdown(id, 0);
            // Earned now; like every event it is raised from the dispatcher, a close tapped
            // from here on is hidden after it.
            Later(0, [this, adUnitId, info] {
                Rewarded.OnAdReceivedReward.Raise(adUnitId, MediationReward{"reward", 1}, info);
            });
            return false;
        });
    }
}

// ----- banner and MREC

void DesktopMediationAds::CreateBanner(const std::string& adUnitId, MediationBannerPosition) {
    CreateSlot(HouseAdFormat::Banner, adUnitId);
}

void DesktopMediationAds::CreateMRec(const std::string& adUnitId, MediationBannerPosition) {
    CreateSlot(HouseAdFormat::MRec, adUnitId);
}

// Creating an existing unit starts it afresh: hidden, not loaded, with extras and background back
// to their defaults. The app has to show it again and repeat its settings.
void DesktopMediationAds::CreateSlot(HouseAdFormat format, const std::string& adUnitId) {
    std::string key = SlotKey(format, adUnitId);
    Slot& slot = slots_[key];
    // Carried over because Slot{} would reset it to 0. If the old slot was at 3, the new one gets
    // 4, and a load or refresh still waiting with 3 finds a mismatch and stops.
    uint64_t generation = slot.generation + 1;
    network_.bottomSlot().Remove(Owner(key));
    slot = Slot{};
    slot.format = format;
    slot.generation = generation;
    slot.state.created = true;
    slot.state.width = format == HouseAdFormat::MRec ? 300.0f : 320.0f;
    // The slot exists even though the load fails, so Show and Hide accept the unit, but it has no
    // ad to put on screen.
    if (!initialized_) {
        Later(0, [this, format, adUnitId] {
            MediationErrorInfo error{MediationErrorCode::SdkNotInitialized, "The SDK is not initialised"};
            if (format == HouseAdFormat::MRec) MRec.OnAdLoadFailed.Raise(adUnitId, error);
            else Banner.OnAdLoadFailed.Raise(adUnitId, error);
        });
        return;
    }
    LoadSlot(key, adUnitId);
}

// Serves both the first load and the refreshes. The generation stays the same across refreshes, so
// one chain runs until the unit is created again.
void DesktopMediationAds::LoadSlot(const std::string& key, const std::string& adUnitId) {
    uint64_t generation = slots_[key].generation;
    Later(network_.NextLoadLatency(), [this, key, adUnitId, generation] {
        auto it = slots_.find(key);
        if (it == slots_.end() || it->second.generation != generation) return;  // created anew since
        Slot& slot = it->second;
        auto outcome = network_.DecideLoad(slot.format);
        bool mrec = slot.format == HouseAdFormat::MRec;
        if (outcome.result != HouseAdNetwork::LoadResult::Filled) {
            if (mrec) MRec.OnAdLoadFailed.Raise(adUnitId, LoadError(outcome.result));
            else Banner.OnAdLoadFailed.Raise(adUnitId, LoadError(outcome.result));
            return;
        }
        slot.creative = outcome.creative;
        slot.info = MakeInfo(slot.format, adUnitId, slot.creative);
        slot.state.loaded = true;
        // Each filled load is a new impression, so a refresh of a visible banner pays again.
        slot.paid = false;
        RefreshBottomSlot(key, adUnitId);
        if (mrec) MRec.OnAdLoaded.Raise(adUnitId, slot.info);
        else Banner.OnAdLoaded.Raise(adUnitId, slot.info);
        // Comes after the loaded event so that revenue follows it. If a handler of that event
        // shows the unit, this call pays, and the one queued by SetSlotVisible finds paid set and
        // does nothing.
        PayIfShown(key, adUnitId);
        float refresh = network_.config().bannerRefreshSeconds;
        // A refresh time of zero or less turns refreshing off. The timer runs whether or not the
        // unit is visible, so a hidden unit gets new ads too.
        if (refresh > 0)
            Later(refresh, [this, key, adUnitId, generation] {
                auto again = slots_.find(key);
                if (again != slots_.end() && again->second.generation == generation) LoadSlot(key, adUnitId);
            });
    });
}

// Called after a load and after a show, since either can come last; paid makes sure that only one
// of them pays for the ad.
void DesktopMediationAds::PayIfShown(const std::string& key, const std::string& adUnitId) {
    auto it = slots_.find(key);
    if (it == slots_.end()) return;
    Slot& slot = it->second;
    if (!slot.state.visible || !slot.state.loaded || slot.paid) return;
    slot.paid = true;
    if (slot.format == HouseAdFormat::MRec) MRec.OnAdRevenuePaid.Raise(adUnitId, slot.info);
    else Banner.OnAdRevenuePaid.Raise(adUnitId, slot.info);
}

// Brings the bottom slot in line with the slot's state: a unit that is hidden or has no ad is
// removed, any other is put in or updated.
void DesktopMediationAds::RefreshBottomSlot(const std::string& key, const std::string& adUnitId) {
    Slot& slot = slots_[key];
    std::string owner = Owner(key);
    if (!slot.state.visible || !slot.state.loaded) {
        network_.bottomSlot().Remove(owner);
        return;
    }
    BottomAdView view;
    view.owner = owner;
    view.format = slot.format;
    view.creative = slot.creative;
    view.width = static_cast<int>(slot.state.width);
    view.height = slot.format == HouseAdFormat::MRec ? 250 : 50;
    view.background = slot.state.background;
    std::function<void()> onTap;
    if (slot.format == HouseAdFormat::MRec)
        onTap = [this, key, adUnitId] {
            // The info is read when the tap is handled, so after a refresh the click reports the
            // ad now in the slot and not the one first put there.
            Later(0, [this, key, adUnitId] {
                auto it = slots_.find(key);
                if (it != slots_.end()) MRec.OnAdClicked.Raise(adUnitId, it->second.info);
            });
        };
    // A view already in the slot is changed in place, so a refresh does not bring it to the top.
    // It keeps its first tap handler, which still works because it finds the unit by key.
    if (network_.bottomSlot().Find(owner)) network_.bottomSlot().Update(owner, [&](BottomAdView& v) { v = view; });
    else network_.bottomSlot().Put(view, onTap);
}

void DesktopMediationAds::SetSlotVisible(const std::string& key, const std::string& adUnitId, bool visible) {
    auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.state.created) {
        Engine::Log::Warning("Mediation SDK: unit {0} was not created", adUnitId);
        return;
    }
    // Showing a visible unit again neither moves it to the top nor queues another payment check.
    if (it->second.state.visible == visible) return;
    it->second.state.visible = visible;
    std::string owner = Owner(key);
    if (visible) network_.bottomSlot().Remove(owner);  // shown again: goes on top
    RefreshBottomSlot(key, adUnitId);
    // PayIfShown tests visibility again when it runs, so a unit shown and hidden before the next
    // dispatch is not paid.
    if (visible) Later(0, [this, key, adUnitId] { PayIfShown(key, adUnitId); });
}

// The unit has to be created first: for an unknown one the value is dropped without a warning, and
// creating the unit again clears what was set.
void DesktopMediationAds::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                  const std::string& value) {
    auto it = slots_.find(SlotKey(HouseAdFormat::Banner, adUnitId));
    if (it != slots_.end()) it->second.state.extras[key] = value;
}

void DesktopMediationAds::SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) {
    std::string key = SlotKey(HouseAdFormat::Banner, adUnitId);
    auto it = slots_.find(key);
    if (it == slots_.end()) return;
    // Stored as well as sent to the view, because RefreshBottomSlot builds each new view from the
    // state; without this the next refresh would bring the old colour back.
    it->second.state.background = color;
    network_.bottomSlot().Update(Owner(key), [&](BottomAdView& v) { v.background = color; });
}

void DesktopMediationAds::SetBannerWidth(const std::string& adUnitId, float width) {
    std::string key = SlotKey(HouseAdFormat::Banner, adUnitId);
    auto it = slots_.find(key);
    // Written as a negation so that NaN is turned away along with zero and negative widths.
    if (it == slots_.end() || !(width > 0)) return;
    it->second.state.width = width;
    network_.bottomSlot().Update(Owner(key), [&](BottomAdView& v) { v.width = static_cast<int>(width); });
}

void DesktopMediationAds::ShowBanner(const std::string& adUnitId) {
    SetSlotVisible(SlotKey(HouseAdFormat::Banner, adUnitId), adUnitId, true);
}
void DesktopMediationAds::HideBanner(const std::string& adUnitId) {
    SetSlotVisible(SlotKey(HouseAdFormat::Banner, adUnitId), adUnitId, false);
}
void DesktopMediationAds::ShowMRec(const std::string& adUnitId) {
    SetSlotVisible(SlotKey(HouseAdFormat::MRec, adUnitId), adUnitId, true);
}
void DesktopMediationAds::HideMRec(const std::string& adUnitId) {
    SetSlotVisible(SlotKey(HouseAdFormat::MRec, adUnitId), adUnitId, false);
}

void DesktopMediationAds::UpdateMRecPosition(const std::string& adUnitId, MediationBannerPosition) {
    // The bottom centre is the only place the slot has; moving there keeps the MREC as it is.
    if (!slots_.count(SlotKey(HouseAdFormat::MRec, adUnitId)))
        Engine::Log::Warning("Mediation SDK: unit {0} was not created", adUnitId);
}

// Banner is looked up first, so an id used for both formats gives the banner's state. The result
// is a copy; changing it does not affect the unit.
std::optional<DesktopMediationAds::BannerState> DesktopMediationAds::BannerStateOf(const std::string& adUnitId) const {
    for (HouseAdFormat f : {HouseAdFormat::Banner, HouseAdFormat::MRec}) {
        auto it = slots_.find(SlotKey(f, adUnitId));
        if (it != slots_.end()) return it->second.state;
    }
    return std::nullopt;
}

}  // namespace Sdk
