// The body of remote_config.json as the content server sends it: an object of keys to values
// is read, anything else is a failed fetch with a reason, and every value read gives a number,
// a switch and a text.

#include <cmath>
#include <map>
#include <string>

#include "FuzzCheck.h"
#include "platform/backend/desktop/sdk/DesktopRemoteConfig.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    std::map<std::string, std::string> values;
    std::string error;
    const bool ok = Sdk::DesktopRemoteConfig::ParseValues(std::string(Fuzz::Text(data, size)), values, error);
    FUZZ_CHECK(ok == error.empty());
    for (const auto& [key, text] : values) {
        const Sdk::ConfigValue value(text, Sdk::ValueSource::RemoteValue);
        FUZZ_CHECK(std::isfinite(value.DoubleValue()));
        (void)value.BooleanValue();
        FUZZ_CHECK(value.StringValue() == text);
    }
    return 0;
}
