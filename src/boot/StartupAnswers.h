#pragma once
// What the loading screen waits for before it lets the hub appear, read from the managers that
// own it: whether the consent step has finished, whether the first app-open ad request has come
// back, the cold-start app-open ad itself, and the end of the cold start.

#include <functional>

namespace Boot {

// The consent step raised its flag (the second ad network has been started).
bool ConsentDone();
// The first app-open request came back, loaded or failed. True when the run has no app-open
// ads at all: nothing would ever answer.
bool FirstAppOpenAnswered();
// Offers the app-open ad of the cold start; done runs once, when it has gone (paid, closed or
// failed to present), or at once when none shows.
void ShowColdStartAd(std::function<void()> done);
// The first scene change is over: returns to the app may earn app-open ads from now on.
void EndColdStart();

}  // namespace Boot
