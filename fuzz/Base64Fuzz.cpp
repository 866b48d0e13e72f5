// Base64 as the user save stores it: any text is decoded or refused, an accepted text is the
// only encoding of its bytes, and any bytes survive an encode and decode.

#include "FuzzCheck.h"
#include "platform/system/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::System::Result<std::string> decoded = Engine::System::Base64::Decode(text);
    if (decoded) FUZZ_CHECK(Engine::System::Base64::Encode(decoded.value()) == text);
    else FUZZ_CHECK(!decoded.error().empty());
    const Engine::System::Result<std::string> back =
        Engine::System::Base64::Decode(Engine::System::Base64::Encode(text));
    FUZZ_CHECK(back && back.value() == text);
    return 0;
}
