#pragma once
// Writes an RGBA picture as a PNG file, through a temporary name so that a half-written file
// never carries the final one.

#include <string>

#include "platform/engine/Texture.h"

namespace Render {

bool WritePng(const Engine::Texture& picture, const std::string& path, std::string& why);

}  // namespace Render
