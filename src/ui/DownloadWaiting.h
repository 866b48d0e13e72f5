#pragma once
// The short "video is downloading" notice: while it is active its sentence grows one, two,
// three dots, one more every 0.2 s, and then starts again from one dot. When it follows the
// files of a character (Track) it shows how far they have come, goes on by itself once one of
// them is on the phone, and says kindly when they cannot come, with a button to try again.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"

class DownloadWaiting : public Engine::Component {
    ENGINE_TYPE("DownloadWaiting")
public:
    static constexpr const char* kSentence = "Video is downloading, please wait";
    static constexpr float kDotEvery = 0.2f;

    Engine::Ref<UI::Text> waitingText;
    // The bar of the tracked download and what holds it; the retry button of a failed one.
    Engine::Ref<Engine::GameObject> progressPanel;
    Engine::Ref<UI::Image> progressBar;
    Engine::Ref<Engine::GameObject> retryButton;

    // Follows the files under keys (any one will do) of who; whenReady runs once one is there,
    // after the notice has gone. The files are put first in the fetcher's line.
    void Track(std::vector<std::string> keys, std::string who, std::function<void()> whenReady);
    // Asks for the tracked files again after a failure.
    void Retry();
    bool IsTracking() const { return !keys_.empty(); }
    bool HasFailed() const { return failed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::IEnumerator AnimateDots();
    void ShowProgress(bool shown);

    Engine::Coroutine textAnimation;
    std::vector<std::string> keys_;
    std::string who_;
    std::function<void()> whenReady_;
    bool failed_ = false;
};
