/*
 * Runs a cycle of request, load and placement for native ads. RequestNativeAd builds an SDK loader
 * and subscribes to its events; the handlers post to the main thread, where OnLoaded stores the ad
 * and raises nativeLoaded, and OnFailed schedules another request. Update watches that flag and,
 * once the remote switch, unit id and list alpha allow it, calls Place, which fills one slot and
 * invokes the next request 0.1 s later. The flag is the hand-over between the two halves, so a
 * loaded ad is placed at most once.
 */
#include "ads/native/NativeAdsAdLoader.h"

#include <algorithm>
#include <cmath>

#include "ads/native/CharacterItemNativeAds.h"
#include "ads/native/INativeAdList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Service.h"
#include "services/RemoteConfigControl.h"

namespace {

// The work of an SDK event runs on the main thread in a later frame, and only while the
// loader still exists.
template <class Fn>
void OnMainThread(Engine::Ref<NativeAdsAdLoader> loader, Fn work) {
    Engine::MainThreadDispatcher::Post([loader, work = std::move(work)]() mutable {
        if (NativeAdsAdLoader* self = loader.Get()) work(*self);
    });
}

}  // namespace

// The exponent is capped at 3, so the wait never passes 8 s. temp starts at 1 and OnFailed raises
// it first: failures before any load wait 4 s, then 8 s; after a load has reset it to 0, they wait
// 2, 4, then 8 s.
float NativeAdsAdLoader::RetryDelay(float temp) {
    return static_cast<float>(std::pow(2.0, std::min(3.0, static_cast<double>(temp))));
}

void NativeAdsAdLoader::Start() {
    TakeUnitId();
    RequestNativeAd();
}

// The unit comes from the remote settings once they are loaded. A loader that started before
// they were (the main scene is still the first scene) takes it at its next request instead of
// never placing an ad.
void NativeAdsAdLoader::TakeUnitId() {
    // An id once taken is kept; a later change of the remote value does not replace it.
    if (idNative.empty() && RemoteConfigControl::instance) idNative = RemoteConfigControl::instance->native_ad_id;
}

INativeAdList* NativeAdsAdLoader::List() const { return dynamic_cast<INativeAdList*>(screenCallList.Get()); }

void NativeAdsAdLoader::RequestNativeAd() {
    Sdk::IMobileAds* sdk = Engine::Service<Sdk::IMobileAds>::TryGet();
    if (!sdk) {
        if (!warnedNoSdk_) Engine::Log::Warning("{0}: no mobile-ads SDK, no native ads", GetTypeName());
        warnedNoSdk_ = true;
        return;
    }
    TakeUnitId();
    // Drops the subscriptions to the previous loader before it is replaced, so its later events no
    // longer reach this component.
    loaderEvents_.clear();
    adLoader_ = sdk->CreateNativeAdLoader(idNative);
    if (!adLoader_) return;
    Engine::Ref<Component> owner(this);
    loaderEvents_.emplace_back(adLoader_->OnNativeAdLoaded.Subscribe(
        owner, [this](const std::shared_ptr<Sdk::INativeAd>& ad) { HandleNativeAdLoaded(ad); }));
    loaderEvents_.emplace_back(
        adLoader_->OnAdFailedToLoad.Subscribe(owner, [this](const Sdk::LoadAdError& e) { HandleAdFailedToLoad(e); }));
    loaderEvents_.emplace_back(adLoader_->OnNativeAdClicked.Subscribe(owner, [this] { HandleNativeAdClicked(); }));
    loaderEvents_.emplace_back(adLoader_->OnNativeAdClosed.Subscribe(owner, [this] { HandleNativeAdClosed(); }));
    adLoader_->LoadAd(AdRequestBuild());
}

void NativeAdsAdLoader::HandleNativeAdLoaded(std::shared_ptr<Sdk::INativeAd> ad) {
    // The lambda holds its own shared_ptr, which keeps the ad alive until the posted work runs.
    OnMainThread(Engine::Ref<NativeAdsAdLoader>(this), [ad](NativeAdsAdLoader& self) { self.OnLoaded(ad); });
}

void NativeAdsAdLoader::HandleAdFailedToLoad(const Sdk::LoadAdError& error) {
    Engine::Log::Info("Native ad failed to load: {0}", error.GetMessage());
    OnMainThread(Engine::Ref<NativeAdsAdLoader>(this), [](NativeAdsAdLoader& self) { self.OnFailed(); });
}

void NativeAdsAdLoader::HandleNativeAdClosed() {
    OnMainThread(Engine::Ref<NativeAdsAdLoader>(this), [](NativeAdsAdLoader& self) { self.OnClosed(); });
}

void NativeAdsAdLoader::OnLoaded(std::shared_ptr<Sdk::INativeAd> ad) {
    adNative = std::move(ad);
    nativeLoaded = true;
    temp = 0;
}

void NativeAdsAdLoader::OnFailed() {
    temp += 1;
    StartCoroutine(I_RequestAfter(RetryDelay(temp)));
}

void NativeAdsAdLoader::OnClosed() {
    isOpenNativeAds = true;
    timeOffset = 1;
}

Engine::IEnumerator NativeAdsAdLoader::I_RequestAfter(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    RequestNativeAd();
}

void NativeAdsAdLoader::Update() {
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    // With the switch off, nativeLoaded stays set, so the ad is kept and can still be placed
    // later.
    if (!remote || !remote->native_ad_on_off || !nativeLoaded) return;
    TakeUnitId();
    INativeAdList* list = List();
    // Exactly 1: an ad is never put into a list that is still fading in or out.
    if (!list || list->NativeListAlpha() != 1.0f || idNative.empty()) return;
    Engine::Guard("NativeAdsAdLoader placement", [&] { Place(*list); });
}

void NativeAdsAdLoader::Place(INativeAdList& list) {
    // Lowered before the search, so every way out of here ends the attempts until OnLoaded raises
    // it again.
    nativeLoaded = false;
    const auto& slots = list.NativeAdSlots();
    auto waiting = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return slot && slot->IsWaiting(); });
    if (waiting == slots.end() || !adNative) return;
    CharacterItemNativeAds& slot = **waiting;
    ShowAdIn(slot, *adNative);
    // Switches the placeholder off, so IsWaiting turns false and the next search passes over this
    // slot.
    slot.SetActive(true);
    Invoke(
        "RequestNativeAd", [this] { RequestNativeAd(); }, 0.1f);
}

void NativeAdsAdLoader::ShowAdIn(CharacterItemNativeAds& slot, Sdk::INativeAd& ad) {
    if (slot.bigIcon) slot.bigIcon->SetTexture(ad.GetIconTexture());
    if (slot.smallIconChoice) slot.smallIconChoice->SetTexture(ad.GetAdChoicesLogoTexture());
    if (slot.headline) slot.headline->SetText(ad.GetHeadlineText());
    if (slot.advertiser) slot.advertiser->SetText(ad.GetAdvertiserText());
    if (slot.cta) slot.cta->SetText(ad.GetCallToActionText());
    // A part the slot lacks is registered as null rather than skipped.
    auto view = [](const auto& ref) -> Engine::GameObject* { return ref ? ref->gameObject() : nullptr; };
    ad.RegisterIconImageGameObject(view(slot.bigIcon));
    ad.RegisterAdChoicesLogoGameObject(view(slot.smallIconChoice));
    ad.RegisterHeadlineTextGameObject(view(slot.headline));
    ad.RegisterCallToActionTextGameObject(view(slot.cta));
    ad.RegisterAdvertiserTextGameObject(view(slot.advertiser));
}
