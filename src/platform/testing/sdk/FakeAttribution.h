#pragma once
// The attribution SDK for tests: keeps every event and every ad-revenue call. A test can make
// the next calls throw.

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/IAttribution.h"

namespace SdkFakes {

struct AttributionEvent {
    std::string name;
    std::map<std::string, std::string> values;
};

struct AdRevenueCall {
    std::string monetizationNetwork;
    Sdk::MediationNetwork mediationNetwork = Sdk::MediationNetwork::ApplovinMax;
    double revenue = 0;
    std::string currency;
    std::map<std::string, std::string> parameters;
};

class FakeAttribution : public Sdk::IAttribution {
public:
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) override;
    void LogAdRevenue(const std::string& monetizationNetwork, Sdk::MediationNetwork mediationNetwork, double revenue,
                      const std::string& currency,
                      const std::map<std::string, std::string>& additionalParameters) override;

    std::vector<AttributionEvent> events;
    std::vector<AdRevenueCall> revenues;
    // While set, both calls throw std::runtime_error and record nothing.
    bool throwOnCall = false;

    std::vector<std::string> EventNames() const;
};

}  // namespace SdkFakes
