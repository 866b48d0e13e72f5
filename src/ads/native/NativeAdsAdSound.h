#pragma once
// The native-ad loader of the sound list: the same loader, serving the sound list's slots
// (the sound list implements INativeAdList). It asks for its first ad when the list first
// shows, not when the hub is built: a list never opened costs no ad request.

#include "ads/native/NativeAdsAdLoader.h"

class NativeAdsAdSound : public NativeAdsAdLoader {
    ENGINE_TYPE("NativeAdsAdSound")

protected:
    void Start() override {}
    void Update() override;

private:
    bool requested_ = false;
};
