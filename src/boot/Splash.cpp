/*
 * Waits a quarter of a second, loads a scene in the background with its activation held back, and
 * at 0.9 progress starts the bar on a six-second run.
 */
#include "boot/Splash.h"

#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFirstWait = 0.25f;
constexpr float kLoaded = 0.9f;
constexpr int kTime = 6;
}  // namespace

void Splash::Start() {
    LoadScene(kTarget);
    // Set after the coroutine is started, but in time: it reads this only after its first wait.
    time = kTime;
}

void Splash::LoadScene(int id) { StartCoroutine(IELoadScene(id)); }

Engine::IEnumerator Splash::IELoadScene(int id) {
    co_await Engine::WaitForSecondsRealtime(kFirstWait);
    async = Engine::SceneManager::LoadSceneAsync(id);
    if (!async) co_return;
    async->allowSceneActivation = false;
    co_await Engine::WaitUntil([this] { return async->progress() >= kLoaded; });
    if (slider) Tween::FillAmount(slider, kBarEnd, static_cast<float>(time)).SetUpdate(true).SetLink(this);
    co_await Engine::WaitForSecondsRealtime(static_cast<float>(time));
}
