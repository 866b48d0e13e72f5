/*
 * Builds store addresses by appending a package identifier to a fixed base, once CheckAppId has
 * accepted it. Both public link functions go through Link, so a refused identifier comes back as a
 * failed Result with the same error text.
 */
#include "platform/system/StoreLinks.h"

namespace Engine::System::StoreLinks {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Result<std::string> Link(std::string_view base, std::string_view appId) {
    Status valid = CheckAppId(appId);
    if (!valid) return Result<std::string>::Fail(valid.error());
    return Result<std::string>::Ok(std::string(base) + std::string(appId));
}

}  // namespace

Status CheckAppId(std::string_view appId) {
    int parts = 0;
    size_t start = 0;
    // The bound includes size() so that an empty last part is still examined: "com." comes round
    // with start at 4 and is refused, as is an empty identifier. "com.example" ends with start at
    // 12 and two parts.
    while (start <= appId.size()) {
        size_t end = appId.find('.', start);
        if (end == std::string_view::npos) end = appId.size();
        std::string_view part = appId.substr(start, end - start);
        if (part.empty() || !IsLetter(part[0]))
            return Status::Fail("not a package identifier: \"" + std::string(appId) + "\"");
        for (char c : part)
            if (!IsLetter(c) && !IsDigit(c) && c != '_')
                return Status::Fail("not a package identifier: \"" + std::string(appId) + "\"");
        ++parts;
        start = end + 1;
    }
    if (parts < 2) return Status::Fail("not a package identifier: \"" + std::string(appId) + "\"");
    return Status::Ok();
}

Result<std::string> WebPage(std::string_view appId) { return Link(kWebDetailsBase, appId); }
Result<std::string> AppLink(std::string_view appId) { return Link(kAppDetailsBase, appId); }

}  // namespace Engine::System::StoreLinks
