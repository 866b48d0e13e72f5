#pragma once
// The native-ad loader of the sound list: the same loader, serving the sound list's slots
// (the sound list implements INativeAdList).

#include "ads/native/NativeAdsAdLoader.h"

class NativeAdsAdSound : public NativeAdsAdLoader {
    ENGINE_TYPE("NativeAdsAdSound")
};
