// The JSON helpers every stored and downloaded record goes through: parsing never throws, what
// was parsed can be written, and written text reads back to the same text. Asset references
// ({"instanceID": n} or null) are read from the same text.

#include "FuzzCheck.h"
#include "platform/system/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::System::Result<Engine::System::Json> json = Engine::System::JsonText::Parse(text);
    if (json) {
        const std::string written = Engine::System::JsonText::Dump(json.value());
        const Engine::System::Result<Engine::System::Json> again = Engine::System::JsonText::Parse(written);
        FUZZ_CHECK(again);
        FUZZ_CHECK(Engine::System::JsonText::Dump(again.value()) == written);
    }
    const Engine::System::Result<Engine::System::InstanceRef> ref =
        Engine::System::JsonText::Read<Engine::System::InstanceRef>(text);
    if (ref)
        FUZZ_CHECK(
            Engine::System::JsonText::Read<Engine::System::InstanceRef>(Engine::System::JsonText::Write(ref.value()))
                .value() == ref.value());
    return 0;
}
