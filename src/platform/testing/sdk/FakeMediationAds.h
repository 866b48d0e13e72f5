#pragma once
// The mediation ad SDK for tests. It records every call; nothing happens on its own: the test
// says when the SDK has started, when a load succeeds or fails, and when a shown ad displays,
// pays, rewards, is clicked, is hidden or fails to display. Every event reaches the handlers
// through the main-thread dispatcher, so it arrives in the next frame.

#include <map>
#include <string>

#include "platform/sdk/IMediationAds.h"
#include "platform/testing/sdk/CallLog.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

enum class MediationFormat { Interstitial, Rewarded, Banner, MRec };

class FakeMediationAds : public Sdk::IMediationAds {
public:
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, Sdk::MediationBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void CreateMRec(const std::string& adUnitId, Sdk::MediationBannerPosition position) override;
    void UpdateMRecPosition(const std::string& adUnitId, Sdk::MediationBannerPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;

    // --- The test's side. ---
    // The SDK has started: IsInitialized turns true and the initialised event is raised.
    void FinishInitialization(bool success = true);
    // A load answers. On success the unit is ready from the moment the event arrives.
    void LoadSucceeds(MediationFormat format, const std::string& adUnitId);
    void LoadFails(MediationFormat format, const std::string& adUnitId,
                   Sdk::MediationErrorInfo error = {Sdk::MediationErrorCode::NoFill, "No fill"});
    // Marks a full-screen unit ready (or not) at once, without an event.
    void SetReady(MediationFormat format, const std::string& adUnitId, bool ready);

    // A shown (or any) unit's life: each call raises one event.
    void Displays(MediationFormat format, const std::string& adUnitId);
    void FailsToDisplay(MediationFormat format, const std::string& adUnitId,
                        Sdk::MediationErrorInfo error = {Sdk::MediationErrorCode::DisplayFailed, "Display failed"});
    void PaysRevenue(MediationFormat format, const std::string& adUnitId, double revenue);
    void Clicks(MediationFormat format, const std::string& adUnitId);
    void Rewards(const std::string& adUnitId, Sdk::MediationReward reward = {"coins", 1});
    void Hides(MediationFormat format, const std::string& adUnitId);
    // Displayed, revenue paid (the default revenue), rewarded when asked, hidden: a shown ad
    // watched to its end.
    void PlaysThrough(MediationFormat format, const std::string& adUnitId, bool withReward = false);

    // What the events carry about a unit: the unit id, its format text, networkName and the
    // revenue.
    Sdk::MediationAdInfo InfoFor(MediationFormat format, const std::string& adUnitId, double revenue = 0) const;

    struct BannerRecord {
        bool created = false;
        bool visible = false;
        Sdk::MediationBannerPosition position = Sdk::MediationBannerPosition::BottomCenter;
        std::map<std::string, std::string> extras;
        Engine::Color background = Engine::Color::clear();
        float width = 0;
    };
    const BannerRecord* BannerRecordOf(const std::string& adUnitId) const;
    const BannerRecord* MRecRecordOf(const std::string& adUnitId) const;

    CallLog calls;
    std::string sdkKey;
    std::string networkName = "FakeNetwork";
    double defaultRevenue = 0.0012;

private:
    std::map<std::string, bool>& ReadyOf(MediationFormat format);
    // The events of a full-screen format; throws for banner and MREC, which have no such life.
    Sdk::MediationFullscreenEvents& FullscreenEvents(MediationFormat format, const char* what);

    FakeDelivery delivery_;
    bool initialized_ = false;
    std::map<std::string, bool> interstitialReady_;
    std::map<std::string, bool> rewardedReady_;
    std::map<std::string, bool> unusedReady_;
    std::map<std::string, BannerRecord> banners_;
    std::map<std::string, BannerRecord> mrecs_;
};

}  // namespace SdkFakes
