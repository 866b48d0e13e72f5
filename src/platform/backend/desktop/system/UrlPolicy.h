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

// The path of a file:// address of this machine, percent escapes decoded; why not otherwise.
Result<std::string> FilePath(const std::string& url);

// The file a file:// address names, as a file:// address of its real path, when that file
// exists inside folder; why not otherwise. Both are resolved first: percent escapes decoded,
// every link followed and "." and ".." taken as the system takes them, so no spelling and no
// link leads out of the folder. An empty folder lets no file be read.
Result<std::string> ConfineFile(const std::string& url, const std::string& folder);

}  // namespace Engine::System::UrlPolicy
