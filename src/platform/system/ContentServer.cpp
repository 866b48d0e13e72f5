/*
 * Decides which content-server addresses the app uses. Load runs each of the two keys through
 * Pick, which takes the stored text only if CheckBase accepts it and otherwise returns the
 * default. CheckBase tests the characters and the ending first, then applies the host rule of the
 * scheme.
 */
#include "platform/system/ContentServer.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine::System::ContentServer {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The host of an address without its scheme, or empty when the authority is not plain (a user
// name before "@" could pass for a loopback host).
std::string_view HostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string_view::npos) return {};
    // A bracketed IPv6 host contains colons itself, so it is cut at "]" instead: "[::1]:8080/"
    // gives "[::1]", where cutting at the first colon would leave "[".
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

std::string Pick(const ISettingsStore& store, const char* key, const std::string& fallback) {
    // An absent key is normal and falls back silently. A key holding an integer reads as an empty
    // string, which CheckBase refuses, so that case is logged.
    if (!store.HasKey(key)) return fallback;
    std::string stored = store.GetString(key);
    Status usable = CheckBase(stored);
    if (usable) return stored;
    Log::Error("Setting {0} ignored: {1}", key, usable.error());
    return fallback;
}

}  // namespace

Status CheckBase(std::string_view base) {
    const std::string quoted = "the content-server address \"" + std::string(base) + "\" ";
    for (char c : base)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return Status::Fail(quoted + "contains spaces or control characters");
    if (base.empty() || base.back() != '/') return Status::Fail(quoted + "must end in \"/\"");
    // Refused before the host is extracted, so HostOf needs to look only for "/" as the end of the
    // authority.
    if (base.find_first_of("?#") != std::string_view::npos) return Status::Fail(quoted + "has a query or fragment");
    if (StartsWith(base, "https://")) {
        if (HostOf(base.substr(8)).empty()) return Status::Fail(quoted + "has no host");
        return Status::Ok();
    }
    if (StartsWith(base, "http://")) {
        if (IsLoopback(HostOf(base.substr(7)))) return Status::Ok();
        return Status::Fail(quoted + "must use https (plain http only on the loopback host)");
    }
    // A folder of this machine, named from the root.
    if (StartsWith(base, "file:///") || StartsWith(base, "file://localhost/")) return Status::Ok();
    return Status::Fail(quoted + "must be an https address, http on the loopback host or a file:/// folder");
}

ContentServerAddresses Load(const ISettingsStore& store, const ContentServerAddresses& defaults) {
    return {Pick(store, kVideoBaseKey, defaults.videoBase), Pick(store, kCallBaseKey, defaults.callBase)};
}

}  // namespace Engine::System::ContentServer
