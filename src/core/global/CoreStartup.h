#pragma once
// What the core needs before the first scene: a usable content-server address and every
// catalogue loaded whole. When Start fails the app reports the message and does not start.

#include <string>
#include <string_view>

#include "platform/system/IFileStore.h"
#include "platform/system/Result.h"

namespace CoreStartup {

// Checks the address and loads the catalogues from content. The error names the setting, or
// the catalogue file, entry and field at fault.
Engine::System::Status Start(const Engine::System::IFileStore& content, std::string_view contentServerUrl);

// The address Start accepted (empty before).
const std::string& ContentServerUrl();

// An https address ending in "/"; for development and the built-in content server also an
// http address on the loopback host, or a file:/// folder, each ending in "/" (the content
// server's one address check).
Engine::System::Status CheckContentServerUrl(std::string_view url);

}  // namespace CoreStartup
