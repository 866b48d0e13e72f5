#pragma once
// Which addresses the HTTP client may fetch: https anywhere, plain http only to this machine,
// and file:// for the built-in content folder.

#include <string>
#include <string_view>

#include "platform/system/Result.h"

namespace Engine::System::UrlPolicy {

enum class Scheme { Https, LoopbackHttp, File };

// A host as it appears in a URL: "localhost", a dotted IPv4 address in 127.0.0.0/8 or "[::1]".
bool IsLoopbackHost(std::string_view host);

// The scheme the URL is allowed under, or why it is refused.
Result<Scheme> Check(const std::string& url);

}  // namespace Engine::System::UrlPolicy
