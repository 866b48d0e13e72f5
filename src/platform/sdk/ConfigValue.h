#pragma once
// One remote-config value. Values travel as text, as the remote-config service keeps them, and
// are read as a double, a bool or a string.

#include <cstdint>
#include <string>
#include <variant>

namespace Sdk {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// A default registered in the app: a 32-bit integer, a bool or a string.
using ConfigDefault = std::variant<int32_t, bool, std::string>;

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
    static ConfigValue FromDefault(const ConfigDefault& value);

    // The number the text spells; 0 when it spells none.
    double DoubleValue() const;
    // "true", "1", "yes", "y", "on" (any case) are true; everything else is false.
    bool BooleanValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace Sdk
