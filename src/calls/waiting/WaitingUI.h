#pragma once
// The waiting screen of a delayed call: the character, a countdown and a circle that fills as
// the time passes. When the time is up an interstitial may show ("wait_completed"), then the
// call rings. The back key returns to the call request form and the call does not come.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/tween/Handle.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

struct CharacterConfig;

class WaitingUI : public UIBase, public IWaitingScreen {
    ENGINE_TYPE("WaitingUI")
public:
    Engine::Ref<UI::Image> Circle;
    Engine::Ref<UI::Image> avatar;
    // The pending call.
    Tween::Handle waitTween;
    // Killed on close; nothing sets it.
    Tween::Handle waitTween1;
    float timeRemaining = 10;
    // The whole waiting time.
    float timeSaved = 0;
    bool timerIsRunning = false;
    Engine::Ref<UI::Text> timeText;
    Engine::Ref<UI::Text> title;
    Engine::Ref<UI::Text> textCountDown;

    // Shows the screen for character and counts time seconds down; onCompleted rings.
    void Active(int time, std::shared_ptr<CharacterConfig> characterConfig, std::function<void()> onCompleted) override;
    void Close() override;
    void PhysicalBack() override;
    void DisplayTime(float timeToDisplay);

    // "{0:00}:{1:00}" of the whole minutes and seconds in t + 1 s: the last second reads 00:01.
    static std::string FormatTime(float timeToDisplay);

protected:
    void Update() override;
};
