#pragma once
// The short "video is downloading" notice: while it is active its sentence grows one, two,
// three dots, one more every 0.2 s, and then starts again from one dot.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"

class DownloadWaiting : public Engine::Component {
    ENGINE_TYPE("DownloadWaiting")
public:
    static constexpr const char* kSentence = "Video is downloading, please wait";
    static constexpr float kDotEvery = 0.2f;

    Engine::Ref<UI::Text> waitingText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IEnumerator AnimateDots();

    Engine::Coroutine textAnimation;
};
