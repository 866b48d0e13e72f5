#include "platform/backend/sdl/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace Render {

bool WritePng(const Engine::Texture& picture, const std::string& path, std::string& why) {
    if (picture.width() == 0 || picture.height() == 0) {
        why = "the picture is empty";
        return false;
    }
    std::string temp = path + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        why = "cannot create " + temp;
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    image.format = PNG_FORMAT_RGBA;
    int ok = png_image_write_to_stdio(&image, file, 0, picture.pixels().data(), 0, nullptr);
    bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        why = ok ? "cannot finish writing " + temp : std::string("PNG encoding failed: ") + image.message;
        png_image_free(&image);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        why = "cannot rename " + temp + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Render
