#pragma once
// What the ad orchestrator tells the app-open ad manager: one of its full-screen ads is about to
// show, or has gone, so that coming back from it is not taken for a return to the app that
// earns an app-open ad. The app-open manager provides itself through the service locator;
// while none is provided, nobody listens and the orchestrator goes on alone.

class IAppOpenAdLink {
public:
    virtual ~IAppOpenAdLink() = default;
    virtual void SetResumeFromAds(bool value) = 0;
};
