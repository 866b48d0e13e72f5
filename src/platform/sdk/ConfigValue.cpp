/*
 * Holds a setting as text and converts only when it is read. A default is spelled out as text
 * first, so it goes through the same parsing as any other value. Neither reader reports failure:
 * unusable text gives 0 or false.
 */
#include "platform/sdk/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Sdk {

ConfigValue ConfigValue::FromDefault(const ConfigDefault& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return {std::to_string(*i), ValueSource::DefaultValue};
    if (auto* b = std::get_if<bool>(&value)) return {*b ? "true" : "false", ValueSource::DefaultValue};
    return {std::get<std::string>(value), ValueSource::DefaultValue};
}

double ConfigValue::DoubleValue() const {
    // Leading and trailing blanks are allowed, anything else after the number is not.
    const char* begin = text_.c_str();
    while (*begin && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (!*begin) return 0;
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    if (end == begin) return 0;
    while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Rejects the whole text instead of keeping a numeric prefix, so "12abc" gives 0, not 12.
    if (*end) return 0;
    // strtod also accepts "inf" and "nan", and turns "1e999" into infinity.
    if (!std::isfinite(value)) return 0;
    return value;
}

bool ConfigValue::BooleanValue() const {
    std::string lower;
    // Drops blanks inside the text too, so "o n" reads as true.
    for (char c : text_)
        if (!std::isspace(static_cast<unsigned char>(c)))
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "true" || lower == "1" || lower == "yes" || lower == "y" || lower == "on";
}

}  // namespace Sdk
