#pragma once
// The night sky of the sent page, where the letter flies off towards the North Pole.

#include "core/screens/ScreenBase.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"

class PageLetterAnim : public ScreenBase {
    ENGINE_TYPE("PageLetterAnim")
public:
    Engine::Ref<UI::CanvasGroup> animCanvasGroup;

    void ShowFlyingLetter();
};
