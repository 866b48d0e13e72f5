#pragma once
// How the desktop stand-ins get a file from the content server: a GET of a URL that answers
// once, from any thread. The app's HTTP client stands behind it (HttpClientFetch); tests may
// answer by themselves.

#include <functional>
#include <string>

namespace Sdk {

struct FetchResponse {
    bool transportOk = false;  // false: no answer at all (offline, refused, timed out, bad URL)
    int status = 0;            // HTTP status when transportOk
    std::string body;
    std::string error;          // what went wrong, when something did
    int retryAfterSeconds = 0;  // from a 429 answer's Retry-After, 0 when absent
};

using ContentFetch = std::function<void(const std::string& url, std::function<void(FetchResponse)> done)>;

}  // namespace Sdk
