#pragma once
// A small popup that announces an interstitial one second before it is asked for. Before the
// first-use mark no interstitial can show, so the popup stays out of sight and the action runs
// at once. The popup does not hide itself: the action asks for the ad and leaves the scene.

#include <functional>

#include "core/screens/PopupBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class PopupLoadInter : public PopupBase {
    ENGINE_TYPE("PopupLoadInter")
public:
    // The visible panel of the announcement.
    Engine::Ref<Engine::GameObject> content;

    void ShowLoadAds(std::function<void()> action);

private:
    Engine::IEnumerator I_WaitThenRun(std::function<void()> action);

    Engine::Coroutine pendingWait_;
};
