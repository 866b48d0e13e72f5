/*
 * Plays an ad SDK from memory. The calls of the code under test are logged and at most update
 * plain records: ready flags and banner or MREC state, kept in maps by ad unit id. The test's
 * calls build the event data at once and post the raise through delivery_, so handlers run later.
 * The ready flags join the two sides: a successful load sets the flag that the ready checks read
 * and that a show clears. The order of calls is left to the test, so an event can be raised for a
 * unit that was never loaded or shown.
 */
#include "platform/testing/sdk/FakeMediationAds.h"

#include <stdexcept>

namespace SdkFakes {
namespace {

// The text that InfoFor puts into AdFormat, so handlers that compare format strings depend on
// these exact spellings.
const char* FormatText(MediationFormat format) {
    switch (format) {
        case MediationFormat::Interstitial:
            return "INTER";
        case MediationFormat::Rewarded:
            return "REWARDED";
        case MediationFormat::Banner:
            return "BANNER";
        case MediationFormat::MRec:
            return "MREC";
    }
    // Reached only by a value outside the four enumerators, such as a cast integer.
    return "";
}

}  // namespace

void FakeMediationAds::SetSdkKey(const std::string& key) {
    calls.Add("SetSdkKey(" + key + ")");
    sdkKey = key;
}

void FakeMediationAds::InitializeSdk() { calls.Add("InitializeSdk()"); }

// Only logs the request. The unit stays as it was until the test calls LoadSucceeds, LoadFails or
// SetReady.
void FakeMediationAds::LoadInterstitial(const std::string& adUnitId) {
    calls.Add("LoadInterstitial(" + adUnitId + ")");
}

// Uses find rather than operator[], because the method is const and a query must not add an entry.
// A unit never loaded counts as not ready.
bool FakeMediationAds::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = interstitialReady_.find(adUnitId);
    return it != interstitialReady_.end() && it->second;
}

// Does not look at the ready flag and raises no event; the test follows up with Displays,
// FailsToDisplay or PlaysThrough.
void FakeMediationAds::ShowInterstitial(const std::string& adUnitId) {
    calls.Add("ShowInterstitial(" + adUnitId + ")");
    interstitialReady_[adUnitId] = false;  // a shown ad is used up
}

void FakeMediationAds::LoadRewardedAd(const std::string& adUnitId) { calls.Add("LoadRewardedAd(" + adUnitId + ")"); }

bool FakeMediationAds::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = rewardedReady_.find(adUnitId);
    return it != rewardedReady_.end() && it->second;
}

void FakeMediationAds::ShowRewardedAd(const std::string& adUnitId) {
    calls.Add("ShowRewardedAd(" + adUnitId + ")");
    rewardedReady_[adUnitId] = false;
}

// Creating a unit again reuses its record: the position is overwritten, while visibility, extras,
// colour and width keep their earlier values.
void FakeMediationAds::CreateBanner(const std::string& adUnitId, Sdk::MediationBannerPosition position) {
    calls.Add("CreateBanner(" + adUnitId + ")");
    auto& b = banners_[adUnitId];
    b.created = true;
    b.position = position;
}

// Like the other banner setters, this makes a record when the unit has none, with created still
// false. A test can thus tell a unit that was only configured from one that was created.
void FakeMediationAds::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) {
    calls.Add("SetBannerExtraParameter(" + adUnitId + ", " + key + ", " + value + ")");
    banners_[adUnitId].extras[key] = value;
}

void FakeMediationAds::SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) {
    calls.Add("SetBannerBackgroundColor(" + adUnitId + ")");
    banners_[adUnitId].background = color;
}

void FakeMediationAds::SetBannerWidth(const std::string& adUnitId, float width) {
    calls.Add("SetBannerWidth(" + adUnitId + ")");
    banners_[adUnitId].width = width;
}

void FakeMediationAds::ShowBanner(const std::string& adUnitId) {
    calls.Add("ShowBanner(" + adUnitId + ")");
    banners_[adUnitId].visible = true;
}

void FakeMediationAds::HideBanner(const std::string& adUnitId) {
    calls.Add("HideBanner(" + adUnitId + ")");
    banners_[adUnitId].visible = false;
}

void FakeMediationAds::CreateMRec(const std::string& adUnitId, Sdk::MediationBannerPosition position) {
    calls.Add("CreateMRec(" + adUnitId + ")");
    auto& m = mrecs_[adUnitId];
    m.created = true;
    m.position = position;
}

// Moves the record without touching visible or created, so a hidden MREC stays hidden.
void FakeMediationAds::UpdateMRecPosition(const std::string& adUnitId, Sdk::MediationBannerPosition position) {
    calls.Add("UpdateMRecPosition(" + adUnitId + ")");
    mrecs_[adUnitId].position = position;
}

void FakeMediationAds::ShowMRec(const std::string& adUnitId) {
    calls.Add("ShowMRec(" + adUnitId + ")");
    mrecs_[adUnitId].visible = true;
}

void FakeMediationAds::HideMRec(const std::string& adUnitId) {
    calls.Add("HideMRec(" + adUnitId + ")");
    mrecs_[adUnitId].visible = false;
}

// Null means that no banner call has named this unit. Records are never erased and map nodes do
// not move, so the pointer stays valid while the fake lives and shows later changes.
const FakeMediationAds::BannerRecord* FakeMediationAds::BannerRecordOf(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : &it->second;
}

const FakeMediationAds::BannerRecord* FakeMediationAds::MRecRecordOf(const std::string& adUnitId) const {
    auto it = mrecs_.find(adUnitId);
    return it == mrecs_.end() ? nullptr : &it->second;
}

// --- The test's side. ---

void FakeMediationAds::FinishInitialization(bool success) {
    // The flag is set before the raise, so a handler that asks IsInitialized sees the new state.
    // With success false the event is still raised and the flag reads false.
    delivery_.Post([this, success] {
        initialized_ = success;
        OnSdkInitializedEvent.Raise(Sdk::MediationSdkConfiguration{success});
    });
}

// Reads networkName at the time of the call. The event methods call this before posting, so a test
// that changes networkName afterwards does not alter events already queued.
Sdk::MediationAdInfo FakeMediationAds::InfoFor(MediationFormat format, const std::string& adUnitId,
                                               double revenue) const {
    Sdk::MediationAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = FormatText(format);
    info.NetworkName = networkName;
    info.Revenue = revenue;
    return info;
}

// Banner and MREC have no ready query, so their flags go to a map that nothing reads. This lets
// the load methods set a flag for every format without a special case.
std::map<std::string, bool>& FakeMediationAds::ReadyOf(MediationFormat format) {
    if (format == MediationFormat::Interstitial) return interstitialReady_;
    if (format == MediationFormat::Rewarded) return rewardedReady_;
    return unusedReady_;
}

void FakeMediationAds::SetReady(MediationFormat format, const std::string& adUnitId, bool ready) {
    ReadyOf(format)[adUnitId] = ready;
}

// The text in what ends the error message: "hide" gives "only interstitial and rewarded ads hide".
// Callers run this before they post, so a wrong format throws in the test's own call and queues
// nothing.
Sdk::MediationFullscreenEvents& FakeMediationAds::FullscreenEvents(MediationFormat format, const char* what) {
    if (format == MediationFormat::Interstitial) return Interstitial;
    if (format == MediationFormat::Rewarded) return Rewarded;
    throw std::logic_error(std::string("only interstitial and rewarded ads ") + what);
}

void FakeMediationAds::LoadSucceeds(MediationFormat format, const std::string& adUnitId) {
    Sdk::MediationAdInfo info = InfoFor(format, adUnitId);
    delivery_.Post([this, format, adUnitId, info] {
        // Set inside the posted call, not before it, so the unit is not ready ahead of its event,
        // and before the raise, so a handler can show the ad straight away.
        ReadyOf(format)[adUnitId] = true;
        switch (format) {
            case MediationFormat::Interstitial:
                Interstitial.OnAdLoaded.Raise(adUnitId, info);
                break;
            case MediationFormat::Rewarded:
                Rewarded.OnAdLoaded.Raise(adUnitId, info);
                break;
            case MediationFormat::Banner:
                Banner.OnAdLoaded.Raise(adUnitId, info);
                break;
            case MediationFormat::MRec:
                MRec.OnAdLoaded.Raise(adUnitId, info);
                break;
        }
    });
}

void FakeMediationAds::LoadFails(MediationFormat format, const std::string& adUnitId, Sdk::MediationErrorInfo error) {
    delivery_.Post([this, format, adUnitId, error] {
        // A failed load also takes back readiness left by an earlier success or by SetReady.
        ReadyOf(format)[adUnitId] = false;
        switch (format) {
            case MediationFormat::Interstitial:
                Interstitial.OnAdLoadFailed.Raise(adUnitId, error);
                break;
            case MediationFormat::Rewarded:
                Rewarded.OnAdLoadFailed.Raise(adUnitId, error);
                break;
            case MediationFormat::Banner:
                Banner.OnAdLoadFailed.Raise(adUnitId, error);
                break;
            case MediationFormat::MRec:
                MRec.OnAdLoadFailed.Raise(adUnitId, error);
                break;
        }
    });
}

void FakeMediationAds::Displays(MediationFormat format, const std::string& adUnitId) {
    auto& events = FullscreenEvents(format, "display");
    auto info = InfoFor(format, adUnitId);
    // Captures the event group by reference, since it belongs to this object; FakeDelivery drops
    // the call if the fake is gone by then.
    delivery_.Post([&events, adUnitId, info] { events.OnAdDisplayed.Raise(adUnitId, info); });
}

void FakeMediationAds::FailsToDisplay(MediationFormat format, const std::string& adUnitId,
                                      Sdk::MediationErrorInfo error) {
    auto& events = FullscreenEvents(format, "display");
    auto info = InfoFor(format, adUnitId);
    delivery_.Post([&events, adUnitId, info, error] { events.OnAdDisplayFailed.Raise(adUnitId, error, info); });
}

// Open to all four formats, unlike display and hide, because banners and MRECs earn revenue too.
// The amount travels in info.Revenue.
void FakeMediationAds::PaysRevenue(MediationFormat format, const std::string& adUnitId, double revenue) {
    auto info = InfoFor(format, adUnitId, revenue);
    delivery_.Post([this, format, adUnitId, info] {
        switch (format) {
            case MediationFormat::Interstitial:
                Interstitial.OnAdRevenuePaid.Raise(adUnitId, info);
                break;
            case MediationFormat::Rewarded:
                Rewarded.OnAdRevenuePaid.Raise(adUnitId, info);
                break;
            case MediationFormat::Banner:
                Banner.OnAdRevenuePaid.Raise(adUnitId, info);
                break;
            case MediationFormat::MRec:
                MRec.OnAdRevenuePaid.Raise(adUnitId, info);
                break;
        }
    });
}

void FakeMediationAds::Clicks(MediationFormat format, const std::string& adUnitId) {
    // Checked before posting, so the error surfaces in the test's call and not in a later frame.
    if (format == MediationFormat::Banner) throw std::logic_error("the banner has no clicked event");
    auto info = InfoFor(format, adUnitId);
    delivery_.Post([this, format, adUnitId, info] {
        switch (format) {
            case MediationFormat::Interstitial:
                Interstitial.OnAdClicked.Raise(adUnitId, info);
                break;
            case MediationFormat::Rewarded:
                Rewarded.OnAdClicked.Raise(adUnitId, info);
                break;
            case MediationFormat::MRec:
                MRec.OnAdClicked.Raise(adUnitId, info);
                break;
            // Not reached because of the check above; it keeps the switch complete over the
            // enumerators.
            case MediationFormat::Banner:
                break;
        }
    });
}

// Takes no format because the reward event exists for rewarded ads only.
void FakeMediationAds::Rewards(const std::string& adUnitId, Sdk::MediationReward reward) {
    auto info = InfoFor(MediationFormat::Rewarded, adUnitId);
    delivery_.Post([this, adUnitId, reward, info] { Rewarded.OnAdReceivedReward.Raise(adUnitId, reward, info); });
}

void FakeMediationAds::Hides(MediationFormat format, const std::string& adUnitId) {
    auto& events = FullscreenEvents(format, "hide");
    auto info = InfoFor(format, adUnitId);
    delivery_.Post([&events, adUnitId, info] { events.OnAdHidden.Raise(adUnitId, info); });
}

// Queues the events in the order of the calls below. For a rewarded unit with withReward true
// these are displayed, paid 0.0012, rewarded 1 coins and hidden, if the defaults stand. It logs no
// call and leaves the ready flag alone, as the show method handles both. For a banner or MREC,
// Displays throws first and nothing is queued.
void FakeMediationAds::PlaysThrough(MediationFormat format, const std::string& adUnitId, bool withReward) {
    Displays(format, adUnitId);
    PaysRevenue(format, adUnitId, defaultRevenue);
    if (withReward) Rewards(adUnitId);
    Hides(format, adUnitId);
}

}  // namespace SdkFakes
