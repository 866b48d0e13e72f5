#pragma once
// Base64 with the standard alphabet and padding. Decoding is strict: the text must be whole
// groups of four characters of the alphabet, with at most two '=' at the very end and no stray
// bits in the last group; anything else is an error result.

#include <string>
#include <string_view>

#include "platform/system/Result.h"

namespace Engine::System::Base64 {

std::string Encode(std::string_view bytes);
Result<std::string> Decode(std::string_view text);

}  // namespace Engine::System::Base64
