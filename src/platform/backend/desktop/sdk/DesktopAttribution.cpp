/*
 * Writes events and ad revenue to the same file as single JSON lines, told apart by whether they
 * carry an "event" or an "adRevenue" key. Both take their time from the same clock, or 0 when
 * there is none.
 */
#include "platform/backend/desktop/sdk/DesktopAttribution.h"

namespace Sdk {

DesktopAttribution::DesktopAttribution(std::string path, UnixClock now)
    : file_(std::make_shared<JsonLinesFile>(std::move(path))), now_(std::move(now)) {}

void DesktopAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json line;
    line["time"] = now_ ? now_() : 0;
    line["event"] = name;
    // The values come from a std::map, so they are written sorted by name.
    line["values"] = values;
    file_->Append(line);
}

void DesktopAttribution::LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                                      double revenue, const std::string& currency,
                                      const std::map<std::string, std::string>& additionalParameters) {
    nlohmann::ordered_json revenueJson;
    revenueJson["monetizationNetwork"] = monetizationNetwork;
    revenueJson["mediationNetwork"] = ToString(mediationNetwork);
    revenueJson["revenue"] = revenue;
    revenueJson["currency"] = currency;
    // Extra parameters get an object of their own, so one named "currency" cannot overwrite the
    // field above.
    revenueJson["parameters"] = additionalParameters;
    nlohmann::ordered_json line;
    line["time"] = now_ ? now_() : 0;
    line["adRevenue"] = std::move(revenueJson);
    file_->Append(line);
}

}  // namespace Sdk
