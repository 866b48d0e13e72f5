#pragma once
// The attribution SDK: named in-app events and the revenue of each paid ad impression.

#include <map>
#include <string>

namespace Sdk {

enum class MediationNetwork { ApplovinMax, GoogleAdMob };

const char* ToString(MediationNetwork network);

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                              const std::string& currency,
                              const std::map<std::string, std::string>& additionalParameters) = 0;
};

}  // namespace Sdk
