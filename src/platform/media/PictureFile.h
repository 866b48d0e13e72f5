#pragma once
// Pictures of the content pack (PNG, JPEG, ...) as textures, decoded with the media codecs
// installed at start-up.

#include <string>

#include "platform/engine/Texture.h"

namespace Engine::Media {

// The picture at `path`, named after it; null, with an error line, when the file is missing,
// is not a picture, or no codecs are installed.
TexturePtr LoadPicture(const std::string& path);

}  // namespace Engine::Media
