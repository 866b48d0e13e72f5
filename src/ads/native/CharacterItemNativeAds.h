#pragma once
// One native-ad slot of a list. While its `load` placeholder is active the slot waits for an
// ad; once an ad has been put in, it shows the ad's icon, ad-choices logo, headline,
// advertiser and call to action, and keeps that ad for as long as the list lives.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/Text.h"

class CharacterItemNativeAds : public Engine::Component {
    ENGINE_TYPE("CharacterItemNativeAds")
public:
    Engine::Ref<UI::RawImage> bigIcon;
    Engine::Ref<UI::RawImage> smallIconChoice;
    Engine::Ref<UI::Text> headline;
    Engine::Ref<UI::Text> advertiser;
    Engine::Ref<UI::Text> cta;
    bool isShowing = false;
    Engine::Ref<Engine::GameObject> load;
    bool hasAd = false;

    // Shows or hides the slot; showing it means it holds an ad, so the placeholder goes.
    void SetActive(bool isActive);
    // Shows the slot again when it once received an ad (a list that opens again).
    void CheckActive();
    // Whether the slot still waits for an ad: its placeholder is switched on (the slot itself
    // may be hidden while its list is closed).
    bool IsWaiting() const;
};
