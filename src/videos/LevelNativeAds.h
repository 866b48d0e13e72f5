#pragma once
// A native-ad place of the player's video list. It stays hidden until something gives it an
// ad; once it has had one it shows again whenever the list is refreshed.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"

class LevelNativeAds : public Engine::Component {
    ENGINE_TYPE("LevelNativeAds")
public:
    Engine::Ref<UI::Image> bigIcon;
    Engine::Ref<UI::Image> smallIconChoice;
    Engine::Ref<UI::Text> headline;
    Engine::Ref<UI::Text> advertiser;
    Engine::Ref<UI::Text> cta;
    bool hasAD = false;

    void SetActive(bool isActive);
    void CheckActive();
};
