/*
 * Sets hasAD on the first showing and keeps it through hiding, so CheckActive can show the place
 * again.
 */
#include "videos/LevelNativeAds.h"

#include "platform/engine/GameObject.h"

void LevelNativeAds::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (isActive) hasAD = true;
}

void LevelNativeAds::CheckActive() {
    if (hasAD) gameObject()->SetActive(true);
}
