/*
 * Turns the text of ads.json into a HouseAdConfig, or into one error that names the file and the
 * field. LoadHouseAdConfig reads the file and passes its text to ParseHouseAdConfig, which calls
 * Parse; the small readers below it check type and range and throw FieldError at the first
 * problem. That exception is caught in ParseHouseAdConfig and becomes the error text, so a config
 * is returned whole or not at all. Absent fields keep the defaults of the struct.
 */
#include "platform/backend/desktop/sdk/HouseAdConfig.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Sdk {
namespace {

using nlohmann::json;

// Indexed by the value of HouseAdFormat, so the order here must follow the enum; both name
// conversions rely on it.
constexpr const char* kFormatNames[kHouseAdFormatCount] = {"interstitial", "rewarded", "banner",
                                                           "mrec",         "appOpen",  "native"};

// A type of its own, so that ParseHouseAdConfig catches field problems and lets other exceptions
// pass.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw FieldError(field + ": " + problem);
}

// The fallback stands in only for an absent key and is not range-checked; a key present with null
// is an error. Both bounds are allowed values. The where prefix carries its own trailing dot, so
// "loadLatency." and "min" name the field "loadLatency.min".
double ReadDouble(const json& object, const char* key, const std::string& where, double low, double high,
                  double fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    std::string field = where + key;
    if (!it->is_number()) Fail(field, "expected a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < low || v > high)
        Fail(field, "out of range [" + std::to_string(low) + ", " + std::to_string(high) + "]");
    return v;
}

float ReadNumber(const json& object, const char* key, const std::string& where, float low, float high, float fallback) {
    return static_cast<float>(ReadDouble(object, key, where, low, high, fallback));
}

std::string ReadString(const json& object, const char* key, const std::string& where, std::string fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(where + key, "expected a string");
    return it->get<std::string>();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#FF8000" gives 255, 128, 0 and, with no alpha digits, an alpha of 255. The length test comes
// first: with 7 or 9 characters the pairs after the # come out even, so text[i + 1] stays inside
// the string and b below 4.
Engine::Color ParseColor(const std::string& text, const std::string& field) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(field, "expected #RRGGBB or #RRGGBBAA");
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) Fail(field, "expected #RRGGBB or #RRGGBBAA");
        bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

HouseAdCreative ParseCreative(const json& entry, const std::string& where) {
    // Cuts the trailing dot off the prefix, so the error names "creatives[2]" and not
    // "creatives[2].".
    if (!entry.is_object()) Fail(where.substr(0, where.size() - 1), "expected an object");
    HouseAdCreative c;
    c.id = ReadString(entry, "id", where, "");
    if (c.id.empty()) Fail(where + "id", "missing or empty");
    // A missing list and an empty one mean the same: the creative serves every format.
    if (auto it = entry.find("formats"); it != entry.end()) {
        if (!it->is_array()) Fail(where + "formats", "expected an array of format names");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& name = (*it)[i];
            std::string field = where + "formats[" + std::to_string(i) + "]";
            if (!name.is_string()) Fail(field, "expected a format name");
            auto format = HouseAdFormatFromString(name.get<std::string>());
            if (!format) Fail(field, "unknown format \"" + name.get<std::string>() + "\"");
            c.formats.push_back(*format);
        }
    }
    c.headline = ReadString(entry, "headline", where, "");
    c.body = ReadString(entry, "body", where, "");
    c.callToAction = ReadString(entry, "callToAction", where, "");
    c.advertiser = ReadString(entry, "advertiser", where, "");
    c.image = ReadString(entry, "image", where, "");
    c.icon = ReadString(entry, "icon", where, "");
    // Any ".." is refused, even inside a file name such as "a..b.png". An empty path passes, as
    // pictures are optional.
    for (const std::string* path : {&c.image, &c.icon})
        if (path->find("..") != std::string::npos || (!path->empty() && path->front() == '/'))
            Fail(where + (path == &c.image ? "image" : "icon"), "must be a relative path inside the content");
    // Without this key the creative stays gray.
    if (auto it = entry.find("color"); it != entry.end()) {
        if (!it->is_string()) Fail(where + "color", "expected a string");
        c.color = ParseColor(it->get<std::string>(), where + "color");
    }
    return c;
}

HouseAdConfig Parse(const json& root) {
    if (!root.is_object()) Fail("(root)", "expected an object");
    HouseAdConfig config;
    std::string fill = ReadString(root, "fill", "", "always");
    if (fill == "always") config.fill = HouseAdFill::Always;
    else if (fill == "never") config.fill = HouseAdFill::Never;
    else if (fill == "flaky") config.fill = HouseAdFill::Flaky;
    else Fail("fill", "expected \"always\", \"never\" or \"flaky\", got \"" + fill + "\"");
    config.fillRate = ReadNumber(root, "fillRate", "", 0, 1, config.fillRate);
    config.failureRate = ReadNumber(root, "failureRate", "", 0, 1, config.failureRate);
    if (auto it = root.find("loadLatency"); it != root.end()) {
        if (!it->is_object()) Fail("loadLatency", "expected an object with min and max");
        config.loadLatencyMin = ReadNumber(*it, "min", "loadLatency.", 0, 600, config.loadLatencyMin);
        config.loadLatencyMax = ReadNumber(*it, "max", "loadLatency.", 0, 600, config.loadLatencyMax);
        // Compared after defaults are filled in, so a file that sets only min to 2 fails against
        // the default max of 0.8.
        if (config.loadLatencyMax < config.loadLatencyMin) Fail("loadLatency.max", "less than min");
    }
    config.initLatency = ReadNumber(root, "initLatency", "", 0, 600, config.initLatency);
    config.rewardedSeconds = ReadNumber(root, "rewardedSeconds", "", 0, 600, config.rewardedSeconds);
    config.bannerRefreshSeconds = ReadNumber(root, "bannerRefreshSeconds", "", 0, 3600, config.bannerRefreshSeconds);
    config.networkName = ReadString(root, "networkName", "", config.networkName);
    config.adapterClassName = ReadString(root, "adapterClassName", "", config.adapterClassName);
    if (auto it = root.find("revenue"); it != root.end()) {
        if (!it->is_object()) Fail("revenue", "expected an object of format to USD");
        // Formats not listed keep their built-in revenue. An unknown format name is an error here,
        // while unknown keys at the root are ignored.
        for (auto& [key, value] : it->items()) {
            auto format = HouseAdFormatFromString(key);
            if (!format) Fail("revenue." + key, "unknown format");
            config.revenue[static_cast<int>(*format)] = ReadDouble(*it, key.c_str(), "revenue.", 0, 1000, 0);
        }
    }
    if (auto it = root.find("creatives"); it != root.end()) {
        if (!it->is_array()) Fail("creatives", "expected an array");
        for (size_t i = 0; i < it->size(); ++i)
            config.creatives.push_back(ParseCreative((*it)[i], "creatives[" + std::to_string(i) + "]."));
    }
    return config;
}

}  // namespace

const char* ToString(HouseAdFormat format) { return kFormatNames[static_cast<int>(format)]; }

// The match is exact and case-sensitive: "appOpen" is found, "appopen" gives an empty result.
std::optional<HouseAdFormat> HouseAdFormatFromString(const std::string& name) {
    for (int i = 0; i < kHouseAdFormatCount; ++i)
        if (name == kFormatNames[i]) return static_cast<HouseAdFormat>(i);
    return std::nullopt;
}

bool HouseAdCreative::Serves(HouseAdFormat format) const {
    return formats.empty() || std::find(formats.begin(), formats.end(), format) != formats.end();
}

HouseAdConfigResult ParseHouseAdConfig(const std::string& text, const std::string& fileName) {
    HouseAdConfigResult result;
    // With exceptions off, malformed text comes back as a discarded value, which has to be tested
    // before Parse looks at it.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        result.error = fileName + ": not valid JSON";
        return result;
    }
    try {
        result.config = Parse(root);
    } catch (const FieldError& e) {
        result.error = fileName + ": " + e.what();
    }
    return result;
}

// Errors from here start with the full path, since it is passed on as the file name. An empty file
// opens fine and then fails as invalid JSON.
HouseAdConfigResult LoadHouseAdConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHouseAdConfig(text.str(), path);
}

}  // namespace Sdk
