#include "ads/PopupLoadInter.h"

#include <utility>

#include "ads/AdsManager.h"

void PopupLoadInter::ShowLoadAds(std::function<void()> action) {
    // Without the orchestrator no interstitial can follow, so there is nothing to announce.
    bool done = AdsManager::instance && AdsManager::instance->IsDone();
    if (content) content->SetActive(done);
    if (!done) {
        if (action) action();
        return;
    }
    OnShow();
    // A second request restarts the second: only the latest action runs.
    if (pendingWait_.IsRunning()) StopCoroutine(pendingWait_);
    pendingWait_ = StartCoroutine(I_WaitThenRun(std::move(action)));
}

Engine::IEnumerator PopupLoadInter::I_WaitThenRun(std::function<void()> action) {
    co_await Engine::WaitForSeconds(1.0f);
    if (action) action();
}
