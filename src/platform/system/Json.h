#pragma once
// JSON as the app stores it: objects keep their members in declaration order, output is
// compact, and references to pictures, clips and scripts travel as {"instanceID": n}.
// Parsing never throws; a malformed text or a value of the wrong shape is an error result.

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/system/Result.h"

namespace Engine::System {

// Reads and writes values as the library does, except that a fractional number read into a
// whole-number member (or an enumeration) must fit it: the library converts it unchecked, and
// converting 1e10 to an int is undefined. Such a number is an error like any wrong type.
template <class T, class = void>
struct JsonSerializer : nlohmann::adl_serializer<T> {};

template <class T>
struct JsonSerializer<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>>
    : nlohmann::adl_serializer<T> {
    template <class BasicJson>
    static void from_json(const BasicJson& json, T& value) {
        if (json.is_number_float()) {
            using Whole =
                typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
            const double number = std::trunc(json.template get<double>());
            // The lowest value is 0 or minus a power of two and the bound above a power of two,
            // so both are exact as doubles.
            const double lowest = static_cast<double>(std::numeric_limits<Whole>::min());
            const double above = std::ldexp(1.0, std::numeric_limits<Whole>::digits);
            if (!(number >= lowest && number < above))
                throw std::out_of_range("the number " + json.dump() + " does not fit a whole-number field");
        }
        nlohmann::adl_serializer<T>::from_json(json, value);
    }
};

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, std::allocator, JsonSerializer>;

// A reference to an authored asset (picture, clip, script) by its instance id; 0 is none.
struct InstanceRef {
    int instanceID = 0;
    bool operator==(const InstanceRef&) const = default;
};

// Written as {"instanceID": n}; read from that form, or from null as none.
void to_json(Json& json, const InstanceRef& ref);
void from_json(const Json& json, InstanceRef& ref);

namespace JsonText {

// Compact text: no spaces, members in the order they were added; invalid UTF-8 is replaced
// rather than thrown on.
std::string Dump(const Json& json);

Result<Json> Parse(std::string_view text);

template <class T>
std::string Write(const T& value) {
    return Dump(Json(value));
}

// Fills a value from JSON text: members missing from the text keep the value's defaults,
// unknown members are ignored, a member of the wrong type is an error.
template <class T>
Result<T> Read(std::string_view text) {
    Result<Json> json = Parse(text);
    if (!json) return Result<T>::Fail(json.error());
    try {
        return Result<T>::Ok(json.value().template get<T>());
    } catch (const std::exception& error) {
        return Result<T>::Fail(error.what());
    }
}

}  // namespace JsonText
}  // namespace Engine::System

// Declares to_json / from_json for a plain struct with the listed fields, written in the order
// given (which should be their declaration order); reading keeps defaults for missing fields.
#define ENGINE_JSON_FIELDS(Type, ...)                                                                       \
    inline void to_json(::Engine::System::Json& nlohmann_json_j, const Type& nlohmann_json_t) {             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                            \
    }                                                                                                       \
    inline void from_json(const ::Engine::System::Json& nlohmann_json_j, Type& nlohmann_json_t) {           \
        if (!nlohmann_json_j.is_object()) throw std::invalid_argument("expected a JSON object for " #Type); \
        const Type nlohmann_json_default_obj{};                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))             \
    }
