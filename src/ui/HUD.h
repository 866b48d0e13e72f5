#pragma once
// The hub of the main scene: it holds the screens, knows which one it opened last (`current`)
// and which one finished opening last (`old`, kept up to date by the screens themselves), and
// routes the back key. So far it carries what the screens rely on; the routing of the other
// screens joins it with them.

#include "core/framework/SingletonBind.h"
#include "platform/engine/Ref.h"

class UIBase;

class HUD : public Brix::SingletonBind<HUD> {
    ENGINE_TYPE("HUD")
public:
    Engine::Ref<UIBase> Home;

    // The screen opened last by the hub.
    Engine::Ref<UIBase> current;
    // The screen whose opening finished last.
    Engine::Ref<UIBase> old;

    // Makes the home screen current and opens it; nothing when it already is current.
    void OpenHome();
    // Buttons that need the internet call this when the device is offline; it shows nothing,
    // so such a press simply has no effect.
    void ShowInternetUI() {}
};
