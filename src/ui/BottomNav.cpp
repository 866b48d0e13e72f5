#include "ui/BottomNav.h"

#include "core/framework/EventDispatcher.h"
#include "platform/engine/Log.h"

void BottomNav::Start() {
    PlayButtonAnimation();
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::HideBottomNav, EventCallback([this](const std::any&) { HideBottomNav(); }).BoundTo(this));
    bus->RegisterListener(EventID::ShowBottmNav, EventCallback([this](const std::any&) { ShowBottomNav(); }).BoundTo(this));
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
    if (!buttons.empty()) buttons.front()->button->Select();
    cvGroup->SetAlpha(1);
    cvGroup->SetInteractable(true);
    cvGroup->SetBlocksRaycasts(true);
}
