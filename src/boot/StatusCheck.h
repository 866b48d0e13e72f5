#pragma once
// The status line under the loading bar: three fixed texts, one after the other, on the clock
// alone (4 s after the screen appears, 3 s later and 2 s after that).

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"

class StatusCheck : public Engine::Component {
    ENGINE_TYPE("StatusCheck")
public:
    static constexpr const char* kConfig = "Game config checking...";
    static constexpr const char* kAds = "Ad SDK initialize...";
    static constexpr const char* kResources = "Resource data getting...";

    Engine::Ref<UI::Text> tmpStatus;

    void OnchangeStatusByTime(float seconds, std::function<void()> action);

protected:
    void Awake() override;

private:
    void Show(const char* text);
};
