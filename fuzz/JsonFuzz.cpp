// The JSON helpers every stored and downloaded record goes through: parsing never throws, what
// was parsed can be written, and written text reads back to the same text. Asset references
// ({"instanceID": n} or null) are read from the same text.

#include "FuzzCheck.h"
#include "platform/services/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::Result<Engine::Json> json = Engine::JsonText::Parse(text);
    if (json) {
        const std::string written = Engine::JsonText::Dump(json.value());
        const Engine::Result<Engine::Json> again = Engine::JsonText::Parse(written);
        FUZZ_CHECK(again);
        FUZZ_CHECK(Engine::JsonText::Dump(again.value()) == written);
    }
    const Engine::Result<Engine::InstanceRef> ref = Engine::JsonText::Read<Engine::InstanceRef>(text);
    if (ref) FUZZ_CHECK(Engine::JsonText::Read<Engine::InstanceRef>(Engine::JsonText::Write(ref.value())).value() == ref.value());
    return 0;
}
