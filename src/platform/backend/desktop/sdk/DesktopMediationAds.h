#pragma once
// The mediation ad SDK on the desktop: the house-ad network serves its interstitial, rewarded,
// banner and MREC units. Full-screen ads show on the SDK overlay with an AdClose button (a
// rewarded ad pays once its countdown has run out); banner and MREC go to the bottom slot.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/desktop/sdk/HouseAdNetwork.h"
#include "platform/sdk/IMediationAds.h"

namespace Sdk {

class DesktopMediationAds : public IMediationAds {
public:
    explicit DesktopMediationAds(HouseAdNetwork& network);
    ~DesktopMediationAds() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void CreateMRec(const std::string& adUnitId, MediationBannerPosition position) override;
    void UpdateMRecPosition(const std::string& adUnitId, MediationBannerPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;

    // What a banner or MREC unit holds, for the UI layer and tests.
    struct BannerState {
        bool created = false;
        bool visible = false;
        bool loaded = false;
        std::map<std::string, std::string> extras;
        Engine::Color background = Engine::Color::clear();
        float width = 0;
    };
    std::optional<BannerState> BannerStateOf(const std::string& adUnitId) const;

private:
    struct Fullscreen {
        bool loading = false;
        bool showing = false;
        std::optional<MediationAdInfo> ad;
        HouseAdCreative creative;
    };
    struct Slot {
        HouseAdFormat format = HouseAdFormat::Banner;
        BannerState state;
        uint64_t generation = 0;  // a load answers only if the unit was not created anew since
        bool paid = false;        // the loaded ad's impression was paid
        HouseAdCreative creative;
        MediationAdInfo info;
    };

    void Load(HouseAdFormat format, const std::string& adUnitId);
    void Show(HouseAdFormat format, const std::string& adUnitId);
    void Present(HouseAdFormat format, const std::string& adUnitId);
    void CreateSlot(HouseAdFormat format, const std::string& adUnitId);
    void LoadSlot(const std::string& key, const std::string& adUnitId);
    void SetSlotVisible(const std::string& key, const std::string& adUnitId, bool visible);
    void RefreshBottomSlot(const std::string& key, const std::string& adUnitId);
    void PayIfShown(const std::string& key, const std::string& adUnitId);
    MediationFullscreenEvents& EventsOf(HouseAdFormat format);
    std::map<std::string, Fullscreen>& UnitsOf(HouseAdFormat format);
    MediationAdInfo MakeInfo(HouseAdFormat format, const std::string& adUnitId, const HouseAdCreative& creative) const;
    void Later(double seconds, std::function<void()> fn);

    HouseAdNetwork& network_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, Fullscreen> interstitials_;
    std::map<std::string, Fullscreen> rewarded_;
    std::map<std::string, Slot> slots_;  // key: "banner:<unit>" or "mrec:<unit>"
    uint64_t overlayId_ = 0;
};

}  // namespace Sdk
