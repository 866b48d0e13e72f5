/*
 * Turns each event into one JSON object and appends it to the file, using ordered JSON because the
 * plain kind would sort the keys.
 */
#include "platform/backend/desktop/sdk/DesktopAnalytics.h"

namespace Sdk {

DesktopAnalytics::DesktopAnalytics(std::string path, UnixClock now)
    : file_(std::make_shared<JsonLinesFile>(std::move(path))), now_(std::move(now)) {}

void DesktopAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (auto& p : parameters) {
        // A name given twice keeps its first position but takes the later value.
        if (auto* text = std::get_if<std::string>(&p.Value)) params[p.Name] = *text;
        else params[p.Name] = std::get<double>(p.Value);
    }
    nlohmann::ordered_json line;
    // Without a clock the time is written as 0.
    line["time"] = now_ ? now_() : 0;
    line["event"] = name;
    line["params"] = std::move(params);
    file_->Append(line);
}

}  // namespace Sdk
