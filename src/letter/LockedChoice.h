#pragma once
// Borders and envelopes that the catalogue marks locked: a rewarded ad opens one for good
// (kept in the settings store under "<kind>_unlock_<id>").

#include <functional>
#include <string>

namespace LockedChoice {

bool IsOpen(const std::string& kind, const std::string& id, bool isLock);
// Runs onOpen at once for an open choice; for a locked one after the rewarded ad paid out,
// which opens it for good.
void Open(const std::string& kind, const std::string& id, bool isLock, std::function<void()> onOpen);

}  // namespace LockedChoice
