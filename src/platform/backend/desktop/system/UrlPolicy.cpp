#include "platform/backend/desktop/system/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>

namespace Engine::System::UrlPolicy {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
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
