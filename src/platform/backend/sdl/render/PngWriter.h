#pragma once
// Writes an RGBA picture as a PNG file through the atomic writer: the file appears whole under
// its name, or not at all.

#include <string>

#include "platform/engine/Texture.h"

namespace Render {

bool EncodePng(const Engine::Texture& picture, std::string& bytes, std::string& why);
bool WritePng(const Engine::Texture& picture, const std::string& path, std::string& why);

}  // namespace Render
