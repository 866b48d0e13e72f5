#pragma once
// Keeps one native ad of the mobile-ads network loaded for a list screen and, in the first
// frame in which that screen is fully shown, puts it into the list's first waiting slot and
// starts loading the next one. Failed loads are retried after 2^min(3, temp) seconds. When no
// slot waits any more the loaded ad is dropped and loading stops. The SDK's events are handed
// to the main-thread dispatcher and handled there in a later frame.
//
// The served screen is any component implementing INativeAdList (the call-character list
// here, the sound list through NativeAdsAdSound).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/IMobileAds.h"

class INativeAdList;
class CharacterItemNativeAds;

class NativeAdsAdLoader : public Engine::Component {
    ENGINE_TYPE("NativeAdsAdLoader")
public:
    // The list screen served; it must implement INativeAdList.
    Engine::Ref<Engine::Component> screenCallList;
    std::shared_ptr<Sdk::INativeAd> adNative;
    bool nativeLoaded = false;
    std::string idNative;
    float temp = 1;
    // Set when an ad's overlay is closed; nothing reads them.
    float timeOffset = 0;
    bool isOpenNativeAds = false;

    void RequestNativeAd();
    Sdk::AdRequest AdRequestBuild() const { return {}; }
    void SetCanShowAOA(bool) {}

    // The ad loader's events; each hands its work to the main-thread dispatcher.
    void HandleNativeAdLoaded(std::shared_ptr<Sdk::INativeAd> ad);
    void HandleAdFailedToLoad(const Sdk::LoadAdError& error);
    void HandleNativeAdClicked() {}
    void HandleNativeAdClosed();

    // The seconds a failed load waits before the next request, for the retry count.
    static float RetryDelay(float temp);

protected:
    void Start() override;
    void Update() override;

private:
    INativeAdList* List() const;
    void TakeUnitId();
    void OnLoaded(std::shared_ptr<Sdk::INativeAd> ad);
    void OnFailed();
    void OnClosed();
    void Place(INativeAdList& list);
    void ShowAdIn(CharacterItemNativeAds& slot, Sdk::INativeAd& ad);
    Engine::IEnumerator I_RequestAfter(float seconds);

    std::shared_ptr<Sdk::IAdLoader> adLoader_;
    std::vector<Engine::ScopedConnection> loaderEvents_;
    bool warnedNoSdk_ = false;
};
