#pragma once
// The analytics SDK for tests: keeps every event with its parameters. A test can make the
// next calls throw, to check that callers never let an analytics fault through.

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/IAnalytics.h"

namespace SdkFakes {

struct LoggedEvent {
    std::string name;
    std::vector<Sdk::AnalyticsParameter> parameters;

    // The parameter's text (doubles in their shortest form), or nullopt when absent.
    std::optional<std::string> Param(const std::string& parameterName) const;
    std::optional<double> DoubleParam(const std::string& parameterName) const;
    // "name(a=x, b=0.5)" for readable expectations.
    std::string Describe() const;
};

class FakeAnalytics : public Sdk::IAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters = {}) override;

    std::vector<LoggedEvent> events;
    // While set, LogEvent throws std::runtime_error and records nothing.
    bool throwOnLog = false;

    std::vector<std::string> Names() const;
    std::vector<std::string> Described() const;
    // The last event of that name, or null.
    const LoggedEvent* Last(const std::string& name) const;
};

}  // namespace SdkFakes
