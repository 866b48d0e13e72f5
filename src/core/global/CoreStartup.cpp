/*
 * Checks the server address, then loads the catalogues, and stores the address once both have
 * succeeded. A Start that fails leaves the stored address as it was, which is empty if none has
 * succeeded yet.
 */
#include "core/global/CoreStartup.h"

#include "core/assets/ContentCatalogues.h"
#include "platform/system/ContentServer.h"

namespace CoreStartup {
namespace {

std::string& Accepted() {
    static std::string url;
    return url;
}

}  // namespace

Engine::System::Status CheckContentServerUrl(std::string_view url) {
    return Engine::System::ContentServer::CheckBase(url);
}

Engine::System::Status Start(const Engine::System::IFileStore& content, std::string_view contentServerUrl) {
    // The address goes first, so a refused one ends the start before any catalogue is read.
    if (Engine::System::Status s = CheckContentServerUrl(contentServerUrl); !s) return s;
    if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s)
        return Engine::System::Status::Fail("content catalogue " + s.error());
    Accepted() = std::string(contentServerUrl);
    return Engine::System::Status::Ok();
}

const std::string& ContentServerUrl() { return Accepted(); }

}  // namespace CoreStartup
