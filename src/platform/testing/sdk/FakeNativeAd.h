/*
 * Serves preset ad assets through the getters and remembers which view was registered for each
 * asset. All the Register methods go through one private helper, which fills the matching handle
 * and counts the success, so a test can compare the handles with the views it expects.
 */
#pragma once
// A native ad of the fake mobile-ads SDK: assets the test sets, and the views registered for
// each asset (held as handles, so a destroyed view reads null).

#include <string>

#include "platform/engine/Ref.h"
#include "platform/sdk/IMobileAds.h"

namespace SdkFakes {

class FakeNativeAd : public Sdk::INativeAd {
public:
    Engine::TexturePtr GetIconTexture() const override { return icon; }
    Engine::TexturePtr GetAdChoicesLogoTexture() const override { return adChoicesLogo; }
    std::string GetHeadlineText() const override { return headline; }
    std::string GetCallToActionText() const override { return callToAction; }
    std::string GetAdvertiserText() const override { return advertiser; }

    bool RegisterIconImageGameObject(Engine::GameObject* view) override { return Register(iconView, view); }
    bool RegisterAdChoicesLogoGameObject(Engine::GameObject* view) override { return Register(adChoicesView, view); }
    bool RegisterHeadlineTextGameObject(Engine::GameObject* view) override { return Register(headlineView, view); }
    bool RegisterCallToActionTextGameObject(Engine::GameObject* view) override {
        return Register(callToActionView, view);
    }
    bool RegisterAdvertiserTextGameObject(Engine::GameObject* view) override { return Register(advertiserView, view); }

    // The getters return these fields as they are at the time of the call, so a change shows on
    // the next read.
    Engine::TexturePtr icon;
    Engine::TexturePtr adChoicesLogo;
    std::string headline = "Fake headline";
    std::string callToAction = "Install";
    std::string advertiser = "Fake advertiser";

    Engine::Ref<Engine::GameObject> iconView, adChoicesView, headlineView, callToActionView, advertiserView;
    // Counts successful registrations, not distinct assets: registering the headline twice gives
    // 2.
    int registrations = 0;

private:
    // A later view for the same asset replaces the earlier one. A null view is refused and leaves
    // both the slot and the count unchanged.
    bool Register(Engine::Ref<Engine::GameObject>& slot, Engine::GameObject* view) {
        if (!view) return false;
        slot = Engine::Ref<Engine::GameObject>(view);
        ++registrations;
        return true;
    }
};

}  // namespace SdkFakes
