/*
 * A static slot holds the one control: Awake fills it, Instance reads it, and a registered reset
 * empties it. Start then leaves two settings marks that BottomNavButton::PlayAnimation looks up.
 */
#include "ui/BottomNavControl.h"

#include "core/framework/SingletonSlots.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/system/ISettingsStore.h"

Engine::Ref<BottomNavControl>& BottomNavControl::Slot() {
    // The outer lambda runs once, on the first call, so the reset is registered a single time.
    static Engine::Ref<BottomNavControl>& slot = []() -> Engine::Ref<BottomNavControl>& {
        static Engine::Ref<BottomNavControl> storage;
        SingletonSlots::RegisterReset([] { storage.Reset(); });
        return storage;
    }();
    return slot;
}

BottomNavControl* BottomNavControl::Instance() { return Slot().Get(); }

void BottomNavControl::Awake() {
    currentBottomNav = 0;
    if (Slot() && Slot().Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    Slot() = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void BottomNavControl::Start() {
    // The game tab is not new to anyone: its dot and its icon animation never show.
    Engine::System::ISettingsStore& store = Engine::Service<Engine::System::ISettingsStore>::Get();
    // PlayAnimation tests only that these keys exist; the value 1 plays no part.
    store.SetInt("gamenoti", 1);
    store.SetInt("game", 1);
}
