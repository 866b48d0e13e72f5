/*
 * Moves a slot from placeholder to ad: SetActive(true) records hasAd, which hiding leaves set, so
 * CheckActive can bring the same ad back without a reload.
 */
#include "ads/native/CharacterItemNativeAds.h"

void CharacterItemNativeAds::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
    isShowing = isActive;
    if (!isActive) return;
    hasAd = true;
    if (load) load->SetActive(false);
}

void CharacterItemNativeAds::CheckActive() {
    if (!hasAd) return;
    gameObject()->SetActive(true);
    isShowing = true;
    if (load) load->SetActive(false);
}

bool CharacterItemNativeAds::IsWaiting() const { return load && load->activeSelf(); }
