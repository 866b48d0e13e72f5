#pragma once
// A screen of the scenes that keep their screens in a UIManager. It is registered and looked
// up under its full type name, and shows and hides at once.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Animator.h"
#include "platform/gui/CanvasGroup.h"

class ScreenBase : public Engine::Component {
    ENGINE_TYPE("ScreenBase")
public:
    Engine::Ref<UI::CanvasGroup> cvGroup;
    // For the screens that animate themselves; the base does not use it.
    Engine::Ref<UI::Animator> uiAnimator;
    bool isShowing = false;

    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    // Whether the screen took the back key.
    virtual bool OnBack() { return false; }
    virtual std::string GetName() const { return std::string(GetTypeName()); }
};
