#include "boot/StartupAnswers.h"

#include "services/GDPRManager.h"
#include "services/RemoteConfigControl.h"

namespace Boot {

bool ConsentDone() {
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    GDPRManager* consent = remote ? remote->gDPRManager.Get() : nullptr;
    return consent && consent->isDoneFetch;
}

// The app-open ad manager is not part of the run yet: no request is ever made, so there is no
// answer to wait for and no ad to show.
bool FirstAppOpenAnswered() { return true; }

void ShowColdStartAd(std::function<void()> done) {
    if (done) done();
}

void EndColdStart() {}

}  // namespace Boot
