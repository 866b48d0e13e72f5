#include "ui/BottomNav.h"

#include "core/framework/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/gui/EventSystem.h"
#include "ui/BottomNavControl.h"

void BottomNav::Start() {
    PlayButtonAnimation();
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::HideBottomNav,
                          EventCallback([this](const std::any&) { HideBottomNav(); }).BoundTo(this));
    bus->RegisterListener(EventID::ShowBottmNav,
                          EventCallback([this](const std::any&) { ShowBottomNav(); }).BoundTo(this));
}

void BottomNav::PlayButtonAnimation() {
    for (auto& button : buttons)
        if (BottomNavButton* b = button.Get()) b->PlayAnimation();
}

void BottomNav::HideBottomNav() {
    Engine::Log::Info("Hide");
    cvGroup->SetAlpha(0);
    cvGroup->SetInteractable(false);
    cvGroup->SetBlocksRaycasts(false);
}

void BottomNav::ShowBottomNav() {
    Engine::Log::Info("Show");
    // The tab of the panel the user was on comes back selected (the Videos or the Santa tab
    // after a call started there), so the bar and the panel always agree.
    BottomNavControl* control = BottomNavControl::Instance();
    int current = control ? control->currentBottomNav : 0;
    BottomNavButton* tab = nullptr;
    for (auto& button : buttons)
        if (BottomNavButton* b = button.Get(); b && b->GetSceneId() == current) tab = b;
    if (!tab && !buttons.empty()) tab = buttons.front().Get();
    if (tab && tab->button) {
        // Selected anew even when it still is, so its panel is shown again with it.
        if (UI::EventSystem* events = UI::EventSystem::current()) events->SetSelectedGameObject(nullptr);
        tab->button->Select();
    }
    cvGroup->SetAlpha(1);
    cvGroup->SetInteractable(true);
    cvGroup->SetBlocksRaycasts(true);
}
