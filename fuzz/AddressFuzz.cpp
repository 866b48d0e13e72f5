// The address checks: the HTTP client's policy (https anywhere, plain http to this machine
// only, file://), the content-server base settings and the start-up check of the content
// server address. Any text is accepted or refused with a reason.

#include <string>

#include "FuzzCheck.h"
#include "core/global/CoreStartup.h"
#include "platform/backend/desktop/system/UrlPolicy.h"
#include "platform/system/ContentServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    const Engine::System::Result<Engine::System::UrlPolicy::Scheme> scheme = Engine::System::UrlPolicy::Check(text);
    FUZZ_CHECK(scheme || !scheme.error().empty());
    (void)Engine::System::UrlPolicy::IsLoopbackHost(text);

    const Engine::System::Status base = Engine::System::ContentServer::CheckBase(text);
    FUZZ_CHECK(base || !base.error().empty());
    // An accepted base ends in "/", so a file name appended to it stays below it.
    if (base) FUZZ_CHECK(!text.empty() && text.back() == '/');

    const Engine::System::Status startup = CoreStartup::CheckContentServerUrl(text);
    FUZZ_CHECK(startup || !startup.error().empty());
    if (startup) FUZZ_CHECK(!text.empty() && text.back() == '/');
    return 0;
}
