#pragma once
// What the consent step asks of the app-open ad manager: start keeping an ad loaded once ads
// may be requested, or hear that this run requests none, so that whoever waits for the first
// load answer (the loading screen) is not kept waiting. The manager provides itself through
// the service locator; while none is provided, the consent step goes on without it.

class IAppOpenAdLoader {
public:
    virtual ~IAppOpenAdLoader() = default;
    virtual void LoadAd() = 0;
    virtual void NoAdsThisRun() = 0;
};
