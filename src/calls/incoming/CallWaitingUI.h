#pragma once
// The base of the three messenger skins of the ringing screen. The screen keeps them in a list
// whose index is the app id; only the chosen one is shown, and it alone takes the finger.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Sprite.h"

class ButtonBase;
class CallUI;

class CallWaitingUI : public Engine::Component {
    ENGINE_TYPE("CallWaitingUI")
public:
    Engine::Ref<UI::CanvasGroup> canvasGroup;
    Engine::Ref<CallUI> CallUI_;

    // Fills the skin with the caller and hooks its buttons to accept and cancel.
    virtual void Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
                      const std::string& nametext, CallUI* callUI);
    // Shows or hides the skin at once, ending any fade still running on it.
    void SetActive(bool isActive);

protected:
    // Every button of a skin clicks first, then does its work.
    static void Hook(ButtonBase* button, std::function<void()> action);
    // The chat with the character who is calling.
    static void OpenCallerChat(const Engine::Ref<CallUI>& callUI);
};
