#include "core/global/CoreStartup.h"

#include <algorithm>

#include "core/assets/ContentCatalogues.h"

namespace CoreStartup {
namespace {

std::string& Accepted() {
    static std::string url;
    return url;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The host of an address without its scheme, or empty when the authority is not plain.
std::string_view HostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string_view::npos) return {};
    if (StartsWith(authority, "[")) {
        size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool IsLoopback(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!StartsWith(host, "127.")) return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

Engine::System::Status CheckContentServerUrl(std::string_view url) {
    const std::string quoted = "the content-server address \"" + std::string(url) + "\" ";
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return Engine::System::Status::Fail(quoted + "contains spaces or control characters");
    if (url.empty() || url.back() != '/') return Engine::System::Status::Fail(quoted + "must end in \"/\"");
    if (StartsWith(url, "https://")) {
        if (HostOf(url.substr(8)).empty()) return Engine::System::Status::Fail(quoted + "has no host");
        return Engine::System::Status::Ok();
    }
    if (StartsWith(url, "http://")) {
        if (IsLoopback(HostOf(url.substr(7)))) return Engine::System::Status::Ok();
        return Engine::System::Status::Fail(quoted + "must use https (plain http only on the loopback host)");
    }
    if (StartsWith(url, "file://")) return Engine::System::Status::Ok();
    return Engine::System::Status::Fail(quoted + "must be an https address");
}

Engine::System::Status Start(const Engine::System::IFileStore& content, std::string_view contentServerUrl) {
    if (Engine::System::Status s = CheckContentServerUrl(contentServerUrl); !s) return s;
    if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s)
        return Engine::System::Status::Fail("content catalogue " + s.error());
    Accepted() = std::string(contentServerUrl);
    return Engine::System::Status::Ok();
}

const std::string& ContentServerUrl() { return Accepted(); }

}  // namespace CoreStartup
