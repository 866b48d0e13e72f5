#pragma once
// The full-screen cover that hides the app while an app-open ad is on its way on a return to
// the app, and for a moment after it: the user never sees the app jump under the ad. It sits
// on its own canvas above the app and below the ad SDKs' surfaces, and takes every tap while
// it shows.

#include "core/framework/MonoSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class AppOpenAdsLoading : public MonoSingleton<AppOpenAdsLoading> {
    ENGINE_TYPE("AppOpenAdsLoading")
public:
    // Above every canvas of the app, below the ad SDKs' overlay.
    static constexpr int kSortingOrder = 29000;

    // The cover shown during a return-to-app ad; may be unset.
    Engine::Ref<Engine::GameObject> _conentLoad;

    // Builds the cover's canvas (it survives scene changes) with the cover hidden.
    static AppOpenAdsLoading* Create();

    void ShowLoad(bool isShow);
    bool IsShowing() const;

protected:
    void Start() override;
};
