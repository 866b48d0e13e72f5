/*
 * Converts asset references to and from JSON and wraps the library's text functions. The reference
 * reader reports a wrong shape by throwing, which JsonText::Read turns into an error result.
 */
#include "platform/system/Json.h"

#include <stdexcept>

namespace Engine::System {

void to_json(Json& json, const InstanceRef& ref) { json = Json{{"instanceID", ref.instanceID}}; }

void from_json(const Json& json, InstanceRef& ref) {
    if (json.is_null()) {
        ref.instanceID = 0;
        return;
    }
    if (!json.is_object()) throw std::invalid_argument("an asset reference must be {\"instanceID\": n}");
    auto id = json.find("instanceID");
    if (id == json.end() || !id->is_number_integer())
        throw std::invalid_argument("an asset reference needs an integer \"instanceID\"");
    ref.instanceID = id->get<int>();
}

namespace JsonText {

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Result<Json> Parse(std::string_view text) {
    // With exceptions off, the library marks malformed input as a discarded value, which must be
    // tested before the result is used; the nullptr means no parser callback.
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return Result<Json>::Fail("malformed JSON");
    return Result<Json>::Ok(std::move(json));
}

}  // namespace JsonText
}  // namespace Engine::System
