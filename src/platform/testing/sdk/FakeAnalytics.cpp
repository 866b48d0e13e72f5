/*
 * Records analytics events in call order and answers a test's questions about them. Param and
 * Describe share TextOf, so a value reads the same in both.
 */
#include "platform/testing/sdk/FakeAnalytics.h"

#include <charconv>
#include <stdexcept>

namespace SdkFakes {
namespace {

std::string TextOf(const Sdk::AnalyticsParameter& p) {
    if (auto* s = std::get_if<std::string>(&p.Value)) return *s;
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // such as 0.5. It adds no terminating null, so the string is built up to the returned end.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(p.Value)).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::optional<std::string> LoggedEvent::Param(const std::string& parameterName) const {
    for (auto& p : parameters)
        if (p.Name == parameterName) return TextOf(p);
    return std::nullopt;
}

// A parameter of that name holding text is passed over, so the result is nullopt unless one holds
// a double; no text is converted.
std::optional<double> LoggedEvent::DoubleParam(const std::string& parameterName) const {
    for (auto& p : parameters)
        if (p.Name == parameterName)
            if (auto* d = std::get_if<double>(&p.Value)) return *d;
    return std::nullopt;
}

std::string LoggedEvent::Describe() const {
    std::string out = name + "(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) out += ", ";
        out += parameters[i].Name + "=" + TextOf(parameters[i]);
    }
    return out + ")";
}

void FakeAnalytics::LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) {
    // Throwing comes before the push, so a failed call leaves no event behind.
    if (throwOnLog) throw std::runtime_error("analytics failure set by the test");
    events.push_back({name, parameters});
}

std::vector<std::string> FakeAnalytics::Names() const {
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e.name);
    return names;
}

std::vector<std::string> FakeAnalytics::Described() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.Describe());
    return out;
}

// The pointer refers into events, so a later LogEvent can invalidate it when the vector grows.
const LoggedEvent* FakeAnalytics::Last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace SdkFakes
