/*
 * Keeps attribution events and ad-revenue calls in two separate lists, each in call order, unless
 * the test has asked for calls to throw.
 */
#include "platform/testing/sdk/FakeAttribution.h"

#include <stdexcept>

namespace SdkFakes {

void FakeAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    if (throwOnCall) throw std::runtime_error("attribution failure set by the test");
    events.push_back({name, values});
}

void FakeAttribution::LogAdRevenue(const std::string& monetizationNetwork, Sdk::MediationNetwork mediationNetwork,
                                   double revenue, const std::string& currency,
                                   const std::map<std::string, std::string>& additionalParameters) {
    // The same flag as in SendEvent, so a test makes both kinds of call fail together, before
    // anything is recorded.
    if (throwOnCall) throw std::runtime_error("attribution failure set by the test");
    revenues.push_back({monetizationNetwork, mediationNetwork, revenue, currency, additionalParameters});
}

// Repeated events appear once per call.
std::vector<std::string> FakeAttribution::EventNames() const {
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e.name);
    return names;
}

}  // namespace SdkFakes
