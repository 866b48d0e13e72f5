#pragma once
// Addresses of the app's store listing: the store's web page and the store application's
// details link, both for a package identifier.

#include <string>
#include <string_view>

#include "platform/system/Result.h"

namespace Engine::System::StoreLinks {

inline constexpr std::string_view kWebDetailsBase = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kAppDetailsBase = "market://details?id=";

// A package identifier: two or more dot-separated parts, each a letter followed by letters,
// digits or underscores. Anything else is refused, so it cannot add to the query it goes into.
Status CheckAppId(std::string_view appId);

Result<std::string> WebPage(std::string_view appId);
Result<std::string> AppLink(std::string_view appId);

}  // namespace Engine::System::StoreLinks
