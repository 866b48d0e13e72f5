/*
 * Encodes an RGBA picture to PNG in memory with libpng's simplified API, then hands the finished
 * bytes to the atomic file writer. An encoding failure therefore returns before the target path is
 * touched, and the why string carries the reason.
 */
#include "platform/backend/sdl/render/PngWriter.h"

#include <png.h>

#include "platform/backend/desktop/system/AtomicFile.h"

namespace Render {

bool EncodePng(const Engine::Texture& picture, std::string& bytes, std::string& why) {
    if (picture.width() == 0 || picture.height() == 0) {
        why = "the picture is empty";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width());
    image.height = static_cast<png_uint_32>(picture.height());
    // Four bytes per pixel; the zero row stride passed below tells libpng that rows are packed
    // with no gap.
    image.format = PNG_FORMAT_RGBA;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels().data(), 0, nullptr) || size == 0) {
        why = std::string("PNG encoding failed: ") + image.message;
        png_image_free(&image);
        return false;
    }
    bytes.assign(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels().data(), 0, nullptr)) {
        why = std::string("PNG encoding failed: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The second call sets size to the bytes really written, which drops spare room at the end.
    bytes.resize(size);
    return true;
}

bool WritePng(const Engine::Texture& picture, const std::string& path, std::string& why) {
    std::string bytes;
    if (!EncodePng(picture, bytes, why)) return false;
    Engine::System::Status written = Engine::System::WriteFileAtomically(path, bytes);
    if (!written) why = written.error();
    return static_cast<bool>(written);
}

}  // namespace Render
