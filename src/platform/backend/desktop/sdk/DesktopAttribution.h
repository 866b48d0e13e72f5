#pragma once
// The attribution SDK on the desktop: every event and every ad-revenue call becomes one line
// of attribution.jsonl in the data folder:
//   {"time": t, "event": <name>, "values": {...}}
//   {"time": t, "adRevenue": {"monetizationNetwork": .., "mediationNetwork": .., "revenue": ..,
//                             "currency": .., "parameters": {...}}}

#include <memory>
#include <string>

#include "platform/backend/desktop/sdk/JsonLinesFile.h"
#include "platform/backend/desktop/sdk/UnixClock.h"
#include "platform/sdk/IAttribution.h"

namespace Sdk {

class DesktopAttribution : public IAttribution {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    explicit DesktopAttribution(std::string path, UnixClock now = SystemUnixSeconds);

    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) override;
    void LogAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                      const std::string& currency,
                      const std::map<std::string, std::string>& additionalParameters) override;

    const std::shared_ptr<JsonLinesFile>& file() const { return file_; }

private:
    std::shared_ptr<JsonLinesFile> file_;
    UnixClock now_;
};

}  // namespace Sdk
