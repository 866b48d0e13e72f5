/*
 * Polls the list's alpha each frame; the first value above 0 sends the opening request, once only.
 */
#include "ads/native/NativeAdsAdSound.h"

#include "ads/native/INativeAdList.h"

void NativeAdsAdSound::Update() {
    if (!requested_) {
        auto* list = dynamic_cast<INativeAdList*>(screenCallList.Get());
        if (!list || list->NativeListAlpha() <= 0) return;
        requested_ = true;
        RequestNativeAd();
    }
    NativeAdsAdLoader::Update();
}
