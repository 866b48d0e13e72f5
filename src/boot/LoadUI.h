#pragma once
// A curtain over the screen for short hand-overs: it fades in, blocks every touch and the back
// key while it is up, runs the caller's step after 1 s and fades out again.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/tween/Handle.h"

class LoadUI : public Engine::Component {
    ENGINE_TYPE("LoadUI")
public:
    static constexpr float kFade = 0.3f;
    static constexpr float kHold = 1.0f;

    Engine::Ref<UI::CanvasGroup> Group;

    void Open();
    void Close();
    void Active(std::function<void()> onCompleted);

private:
    Tween::Handle fade_;
};
