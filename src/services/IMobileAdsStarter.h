#pragma once
// What the consent step asks of the mobile-ads manager once ads may be requested: start the
// mobile-ads SDK. The manager provides itself through the service locator; while none is
// provided, the consent step goes on without it.

class IMobileAdsStarter {
public:
    virtual ~IMobileAdsStarter() = default;
    virtual void LoadAdMob() = 0;
};
