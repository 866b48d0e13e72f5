/*
 * Answers startup questions from whichever manager instances exist at the moment of the call.
 */
#include "boot/StartupAnswers.h"

#include "ads/AppOpenAdManager.h"
#include "services/GDPRManager.h"
#include "services/RemoteConfigControl.h"

namespace Boot {

bool ConsentDone() {
    // A missing manager reads as not done, so a caller that polls this goes on waiting; a missing
    // app-open manager below reads as answered.
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    GDPRManager* consent = remote ? remote->gDPRManager.Get() : nullptr;
    return consent && consent->isDoneFetch;
}

bool FirstAppOpenAnswered() {
    AppOpenAdManager* appOpen = AppOpenAdManager::instance.Get();
    return !appOpen || appOpen->FIRSTLOADAD();
}

void ShowColdStartAd(std::function<void()> done) {
    // The callback is moved only in the branch that hands it over, so the other can still run it.
    if (AppOpenAdManager* appOpen = AppOpenAdManager::instance.Get()) appOpen->ShowAdIfAvailable(std::move(done));
    else if (done) done();
}

void EndColdStart() {
    if (AppOpenAdManager* appOpen = AppOpenAdManager::instance.Get()) appOpen->isStart = false;
}

}  // namespace Boot
