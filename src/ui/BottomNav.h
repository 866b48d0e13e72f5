#pragma once
// The bottom tab bar: it starts its tabs' animations, and hides and shows itself at once when
// the bus asks (the full-screen features hide it, going back shows it).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"
#include "ui/BottomNavButton.h"

class BottomNav : public Engine::Component {
    ENGINE_TYPE("BottomNav")
public:
    Engine::Ref<UI::CanvasGroup> cvGroup;

    void PlayButtonAnimation();
    void HideBottomNav();
    void ShowBottomNav();

    // Prefab builders set the tabs through this.
    void SetButtons(std::vector<Engine::Ref<BottomNavButton>> tabs) { buttons = std::move(tabs); }

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<BottomNavButton>> buttons;
};
