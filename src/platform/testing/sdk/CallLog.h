#pragma once
// The calls a fake received, in order, as readable lines ("LoadInterstitial(inter-unit)").

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace SdkFakes {

class CallLog {
public:
    void Add(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& all() const { return calls_; }
    // How many calls are exactly this line.
    size_t Count(std::string_view call) const {
        return static_cast<size_t>(std::count(calls_.begin(), calls_.end(), call));
    }
    // How many calls start with this text, e.g. "Show".
    size_t CountPrefix(std::string_view prefix) const {
        return static_cast<size_t>(
            std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
    }
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace SdkFakes
