#pragma once
// An element of the letter page that makes room for the letter: hidden while the letter is
// written or zoomed in, shown again a moment after it zooms back. The next button instead
// moves to the middle below the zoomed letter and back.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/CanvasGroup.h"

class DelayShowUI : public Engine::Component {
    ENGINE_TYPE("DelayShowUI")
public:
    float delayTime = 0;
    Engine::Ref<UI::CanvasGroup> canvasGroup;
    Engine::Vector2 originalNextButton;
    bool isNextButton = false;

protected:
    void Start() override;

private:
    void OnZoom();
    void OnFadeIn();
    void FadeTo(float alpha, float duration);
};
