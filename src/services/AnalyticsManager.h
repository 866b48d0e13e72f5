#pragma once
// The app's analytics events: ad life-cycle events with a placement and the character a user
// picks. No analytics failure ever reaches a caller: each call logs it and returns.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AnalyticsManager : public Engine::Component {
    ENGINE_TYPE("AnalyticsManager")
public:
    // The first one created; a later duplicate removes its own object.
    static inline Engine::Ref<AnalyticsManager> instance;

    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    // The step is not sent; the event is logged without parameters.
    void LogEventCheckPoint(const std::string& eventName, int step);
    void LogPlayModeEvent(const std::string& characterName);

protected:
    void Awake() override;
};
