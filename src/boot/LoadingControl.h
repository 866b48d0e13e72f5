#pragma once
// The controller of the "Loading" scene. It forces portrait, fills the bar over
// time_load_startapp + 2 s while the main scene loads in the background with its activation
// held back, then waits for the consent step and the first app-open answer, offers the
// cold-start app-open ad, shows the bottom MREC and lets the main scene appear.
//
// No wait can hold the app on this screen: once the bar is full, the consent step and the
// first app-open answer get kAnswerCap seconds between them. When that runs out the app goes
// on to the hub without the app-open ad, and says so in the log.

#include <functional>
#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"

class LoadingControl : public Engine::Component {
    ENGINE_TYPE("LoadingControl")
public:
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kFirstWait = 0.1f;
    static constexpr float kBarEnd = 0.95f;
    static constexpr float kAnswerCap = 8.0f;
    // The build position of the main scene.
    static constexpr int kMainScene = 2;

    enum class Stage { Starting, Loading, HandingOver };

    Engine::Ref<UI::Image> slider;
    Engine::Ref<Engine::GameObject> goLoad;
    std::shared_ptr<Engine::AsyncOperation> async;
    int time = 0;
    float timeLoadAds = 0;

    void LoadScene();
    Engine::IEnumerator IELoadScene(int id);
    void ActiveSceneGame();
    void ShowSceneAfter(float seconds, std::function<void()> action);

    Stage stage() const { return stage_; }
    // Whether a wait ran out and the hub came without the app-open ad.
    bool gaveUpWaiting() const { return gaveUp_; }

protected:
    void Start() override;

private:
    Engine::IEnumerator IEStart();
    // Whether the answers' time after the full bar is up.
    bool PastDue() const;
    // Notes a wait that ended without its answer (once: the waits after it end at once too).
    bool Ready(bool ready, const char* what);
    void AfterAd();

    Stage stage_ = Stage::Starting;
    double answersDue_ = 0;
    bool gaveUp_ = false;
    bool handedOver_ = false;
};
