#pragma once
// A list screen that carries native-ad slots between its items, as a native-ad loader sees
// it: how transparent the screen is, and its slots in list order. The call-character list
// implements it; the sound list will, so one loader component serves either.

#include <vector>

#include "platform/engine/Ref.h"

class CharacterItemNativeAds;

class INativeAdList {
public:
    virtual ~INativeAdList() = default;
    // The screen's own canvas-group alpha: 1 once it is fully shown.
    virtual float NativeListAlpha() const = 0;
    virtual const std::vector<Engine::Ref<CharacterItemNativeAds>>& NativeAdSlots() const = 0;
};
