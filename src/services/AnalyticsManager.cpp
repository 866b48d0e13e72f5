/*
 * Forwards named events to the analytics service, each through the local Send, which wraps the
 * call in a guard labelled with the event's name. The component keeps a single instance that
 * outlives scene changes.
 */
#include "services/AnalyticsManager.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Service.h"
#include "platform/sdk/IAnalytics.h"

namespace {

void Send(const std::string& name, std::vector<Sdk::AnalyticsParameter> parameters) {
    Engine::Guard("analytics event " + name,
                  [&] { Engine::Service<Sdk::IAnalytics>::Get().LogEvent(name, parameters); });
}

}  // namespace

void AnalyticsManager::Awake() {
    // A duplicate must return before the assignment below, or it would replace the live instance
    // with an object about to be destroyed.
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    if (!placement.empty()) {
        // With a placement, the error parameter is sent even when it is empty.
        Send(eventName, {{"placement", placement}, {"error", error}});
    } else if (error.empty()) {
        Send(eventName, {{"placement", std::string()}});
    } else {
        Send(eventName, {});
    }
}

void AnalyticsManager::LogEventCheckPoint(const std::string& eventName, int /*step*/) { Send(eventName, {}); }

void AnalyticsManager::LogPlayModeEvent(const std::string& characterName) {
    Send("char_select", {{"character", characterName}});
}
