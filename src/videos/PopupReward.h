#pragma once
// The card that offers a locked video for a rewarded ad, with the video's thumbnail.

#include "core/screens/PopupBase.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Animator.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"

class PopupReward : public PopupBase {
    ENGINE_TYPE("PopupReward")
public:
    Engine::Ref<UI::Image> thump;
    Engine::Ref<UI::Animator> animationShow;

    void OnShow() override;
    void OnHide() override;
    void SetThump(const UI::Sprite& thumb);
    void OnUnlockVideo(int videoIndex);
};
