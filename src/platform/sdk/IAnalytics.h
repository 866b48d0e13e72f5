#pragma once
// The analytics SDK: named events with string or double parameters.

#include <string>
#include <variant>
#include <vector>

namespace Sdk {

struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, double> Value;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace Sdk
