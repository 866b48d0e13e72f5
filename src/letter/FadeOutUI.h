#pragma once
// A part of a page that fades away when the page gives way to the letter, and is back at once
// when the child returns to it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"

class FadeOutUI : public Engine::Component {
    ENGINE_TYPE("FadeOutUI")
public:
    Engine::Ref<UI::CanvasGroup> cvGroup;

protected:
    void Start() override;
};
