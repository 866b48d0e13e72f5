#pragma once
// The analytics SDK on the desktop: every logged event becomes one line of analytics.jsonl in
// the data folder: {"time": <unix seconds>, "event": <name>, "params": {<name>: <value>, ...}}
// with the parameters in the order given.

#include <memory>
#include <string>

#include "platform/backend/desktop/sdk/JsonLinesFile.h"
#include "platform/backend/desktop/sdk/UnixClock.h"
#include "platform/sdk/IAnalytics.h"

namespace Sdk {

class DesktopAnalytics : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // path: the file, normally <data folder>/analytics.jsonl.
    explicit DesktopAnalytics(std::string path, UnixClock now = SystemUnixSeconds);

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    // For the pause and quit hooks.
    const std::shared_ptr<JsonLinesFile>& file() const { return file_; }

private:
    std::shared_ptr<JsonLinesFile> file_;
    UnixClock now_;
};

}  // namespace Sdk
