/*
 * Gives each content path a number for stored JSON and reads paths back from strings.
 */
#include "core/assets/ContentRef.h"

#include <map>

int ContentRef::instanceID() const {
    if (path.empty()) return 0;
    static std::map<std::string, int, std::less<>> ids;
    // The size is taken before the insert, so the first path gets 1 and the second 2; a known path
    // keeps its number.
    auto [it, added] = ids.try_emplace(path, static_cast<int>(ids.size()) + 1);
    return it->second;
}

void to_json(Engine::System::Json& json, const ContentRef& ref) {
    Engine::System::to_json(json, Engine::System::InstanceRef{ref.instanceID()});
}

void from_json(const Engine::System::Json& json, ContentRef& ref) {
    // Null or an object such as {"instanceID": 3} leaves the path empty: the number is not turned
    // back into a file.
    ref.path.clear();
    if (json.is_string()) ref.path = json.get<std::string>();
    else if (!json.is_null() && !json.is_object()) throw std::invalid_argument("expected a file path or a reference");
}
