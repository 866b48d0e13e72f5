#pragma once
// A popup of the scenes that keep their screens in a UIManager. Showing and hiding only change
// its opacity: whether it blocks input stays as the prefab (or the popup itself) sets it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Animator.h"
#include "platform/gui/CanvasGroup.h"

class PopupBase : public Engine::Component {
    ENGINE_TYPE("PopupBase")
public:
    virtual void OnInit();
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnRelease() {}
    // Whether the popup took the back key.
    virtual bool OnBack() { return false; }
    virtual std::string GetName() const { return std::string(GetTypeName()); }

    // Prefab builders set the group through this.
    void SetCanvasGroup(UI::CanvasGroup* group) { canvasGroup = group; }

protected:
    Engine::Ref<UI::CanvasGroup> canvasGroup;

private:
    Engine::Ref<UI::Animator> uiAnimator;
};
