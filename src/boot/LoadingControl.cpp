/*
 * Takes the app from the loading screen to the main scene in one chain of coroutines. Start leads
 * to LoadScene, whose coroutine begins the background load, fills the bar and then waits in turn
 * for the scene and two start-up answers. ActiveSceneGame offers the ad or, when a wait ran out,
 * skips it; both routes meet in AfterAd, which releases the held-back scene. gaveUp_ carries a
 * missed deadline from the waits to that choice.
 */
#include "boot/LoadingControl.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "boot/StartupAnswers.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/system/IScreenOrientation.h"
#include "platform/tween/Tweens.h"
#include "services/RemoteConfigControl.h"

namespace {
// The load counts as done from this progress on, because the scene's activation is still held back
// then.
constexpr float kBackgroundLoaded = 0.9f;
constexpr int kDefaultTime = 6;
constexpr int kBarExtra = 2;
}  // namespace

void LoadingControl::Start() {
    if (auto* orientation = Engine::Service<Engine::System::IScreenOrientation>::TryGet())
        orientation->SetOrientation(Engine::System::ScreenOrientation::Portrait);
    StartCoroutine(IEStart());
    if (time < 0) time = kDefaultTime;
}

Engine::IEnumerator LoadingControl::IEStart() {
    co_await Engine::WaitForSecondsRealtime(kStartDelay);
    LoadScene();
}

void LoadingControl::LoadScene() {
    // With the default of 6 the bar takes 8 s; a remote value of -5 counts as 0 and gives 2 s.
    int remote = RemoteConfigControl::instance ? RemoteConfigControl::instance->time_load_startapp : kDefaultTime;
    // A negative setting from the server would give the bar a negative duration.
    time = std::max(0, remote) + kBarExtra;
    if (goLoad) goLoad->SetActive(true);
    StartCoroutine(IELoadScene(kMainScene));
}

Engine::IEnumerator LoadingControl::IELoadScene(int id) {
    stage_ = Stage::Loading;
    co_await Engine::WaitForSecondsRealtime(kFirstWait);
    async = Engine::SceneManager::LoadSceneAsync(id);
    if (!async) co_return;  // the scene is not in the build; the engine has said so
    async->allowSceneActivation = false;
    // The bar and the wait below have the same length, so the bar stands at 0.95 when the checks
    // begin.
    if (slider) Tween::FillAmount(slider, kBarEnd, static_cast<float>(time)).SetUpdate(true).SetLink(this);
    co_await Engine::WaitForSecondsRealtime(static_cast<float>(time));

    // One deadline serves all three waits: if the scene needs 5 of the 8 s, the two answers share
    // the remaining 3. Setting it again between waits would let the screen stay up to 24 s.
    answersDue_ = Engine::Time::realtimeSinceStartupAsDouble() + kAnswerCap;
    co_await Engine::WaitUntil([this] { return async->progress() >= kBackgroundLoaded || PastDue(); });
    Ready(async->progress() >= kBackgroundLoaded, "the main scene");
    co_await Engine::WaitUntil([this] { return Boot::ConsentDone() || PastDue(); });
    Ready(Boot::ConsentDone(), "the consent step");
    co_await Engine::WaitUntil([this] { return Boot::FirstAppOpenAnswered() || PastDue(); });
    Ready(Boot::FirstAppOpenAnswered(), "the first app-open ad answer");
    ActiveSceneGame();
}

bool LoadingControl::PastDue() const { return Engine::Time::realtimeSinceStartupAsDouble() >= answersDue_; }

bool LoadingControl::Ready(bool ready, const char* what) {
    // Only the first missed wait is logged. gaveUp_ is never cleared, so an answer that comes
    // later does not bring the ad back.
    if (ready || gaveUp_) return ready;
    gaveUp_ = true;
    Engine::Log::Warning("Loading went on without {0}: no answer {1} s after the bar was full", what, kAnswerCap);
    return false;
}

void LoadingControl::ActiveSceneGame() {
    stage_ = Stage::HandingOver;
    // After a wait ran out the hub comes at once: an ad now would keep the child waiting longer.
    if (gaveUp_) {
        AfterAd();
        return;
    }
    Engine::Ref<LoadingControl> self(this);
    Boot::ShowColdStartAd([self] {
        if (LoadingControl* control = self.Get()) control->AfterAd();
    });
}

void LoadingControl::AfterAd() {
    // Only the first call hands over; a repeated ad callback would otherwise show the banner and
    // post the activation again.
    if (handedOver_) return;
    handedOver_ = true;
    if (AdsManager::instance) AdsManager::instance->ShowMRECsBottom();
    Engine::Ref<LoadingControl> self(this);
    // The activation is posted to the dispatcher instead of running inside the ad's callback, and
    // the control is looked up again because it may be gone by then. The cold start ends before
    // the main scene may appear.
    Engine::MainThreadDispatcher::Post([self] {
        LoadingControl* control = self.Get();
        if (!control) return;
        Boot::EndColdStart();
        if (control->async) control->async->allowSceneActivation = true;
    });
}

void LoadingControl::ShowSceneAfter(float seconds, std::function<void()> action) {
    Tween::DelayedCall(seconds, std::move(action), true).SetLink(this);
}
