/*
 * Decides which addresses may be fetched and turns file addresses into real paths, leaving the
 * parsing to libcurl's URL API so that the judgement rests on the parts curl itself sees. Check
 * looks at the scheme, and for http at the host through IsLoopbackHost. A file address passes
 * Check without its path being looked at; the bound to a folder comes from ConfineFile, which
 * builds on FilePath. Refusals come back as failed Results whose text names the reason.
 */
#include "platform/backend/desktop/system/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace Engine::System::UrlPolicy {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Copies the text before freeing it, since curl allocates it for the caller. A part that is absent
// and one that cannot be read both come back empty.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    // A string_view need not end in NUL, so the length is tested before exactly nine characters
    // are compared.
    if (host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0) return true;
    std::string text(host);
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        in6_addr address{};
        return inet_pton(AF_INET6, text.substr(1, text.size() - 2).c_str(), &address) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&address);
    }
    // The URL parser has already turned numeric forms such as "127.1" into the dotted form it
    // will connect to; anything inet_pton does not take as a dotted quad is refused.
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

Result<std::string> FilePath(const std::string& url) {
    using Answer = Result<std::string>;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return Answer::Fail("out of memory");
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        Part(parsed.get(), CURLUPART_SCHEME) != "file")
        return Answer::Fail("not a file address of this machine: " + url);
    std::string host = Part(parsed.get(), CURLUPART_HOST);
    if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0)
        return Answer::Fail("a file address names no other machine; refused " + url);
    char* decoded = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_PATH, &decoded, CURLU_URLDECODE) != CURLUE_OK || !decoded)
        return Answer::Fail("malformed address: " + url);
    std::string path(decoded);
    curl_free(decoded);
    // A decoded NUL would cut the path short where the system reads it.
    if (path.find('\0') != std::string::npos || path.empty() || path.front() != '/')
        return Answer::Fail("malformed address: " + url);
    return Answer::Ok(path);
}

Result<std::string> ConfineFile(const std::string& url, const std::string& folder) {
    namespace fs = std::filesystem;
    using Answer = Result<std::string>;
    if (folder.empty()) return Answer::Fail("no folder is open to file addresses; refused " + url);
    Result<std::string> path = FilePath(url);
    if (!path) return path;
    std::error_code ec;
    // The folder is resolved as well: if /data were a link to /srv/data, the target would resolve
    // to /srv/data/a and not match the unresolved name.
    fs::path root = fs::canonical(folder, ec);
    if (ec) return Answer::Fail("the folder open to file addresses, " + folder + ", is not there: " + ec.message());
    // The whole path, as the system would walk it: a name that is not there followed by ".."
    // cannot hide a link after it, so only a file that exists passes.
    fs::path target = fs::canonical(fs::path(*path), ec);
    if (ec) return Answer::Fail("cannot read " + url + ": " + ec.message());
    // Inside means below, name by name: "/srv/content-server2" is not inside "/srv/content-server".
    auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    // With root /srv/c and target /srv/c/a, the root is used up and targetAt stands at "a". Equal
    // paths leave targetAt at the end, which refuses the folder itself.
    if (rootEnd != root.end() || targetAt == target.end())
        return Answer::Fail(url + " lies outside " + root.string() + ", the only folder file addresses may read");
    // The address is rebuilt from the resolved path, so the caller gets no links or ".." from the
    // original spelling; encoding turns a space into %20.
    std::unique_ptr<CURLU, UrlDeleter> real(curl_url());
    if (!real || curl_url_set(real.get(), CURLUPART_SCHEME, "file", 0) != CURLUE_OK ||
        curl_url_set(real.get(), CURLUPART_PATH, target.c_str(), CURLU_URLENCODE) != CURLUE_OK)
        return Answer::Fail("cannot write the address of " + target.string());
    std::string address = Part(real.get(), CURLUPART_URL);
    if (address.empty()) return Answer::Fail("cannot write the address of " + target.string());
    return Answer::Ok(address);
}

Result<Scheme> Check(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return Result<Scheme>::Fail("out of memory");
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return Result<Scheme>::Fail("malformed address: " + url);
    std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    if (scheme == "https") return Result<Scheme>::Ok(Scheme::Https);
    if (scheme == "file") return Result<Scheme>::Ok(Scheme::File);
    if (scheme == "http") {
        std::string host = Part(parsed.get(), CURLUPART_HOST);
        if (IsLoopbackHost(host)) return Result<Scheme>::Ok(Scheme::LoopbackHttp);
        return Result<Scheme>::Fail("plain http is only allowed to this machine; refused " + url);
    }
    return Result<Scheme>::Fail("unsupported address scheme \"" + scheme + "\" in " + url);
}

}  // namespace Engine::System::UrlPolicy
