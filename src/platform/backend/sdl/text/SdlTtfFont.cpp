/*
 * Reads a font file into memory once and serves measuring and rasterising from it at whatever size
 * is asked for. Sizes are opened on first use through At, which the other methods go through, and
 * stay open until the face is destroyed. RasteriseLine paints coloured runs into one CPU-side
 * texture, placing them with the same measurements callers get from MeasureWidth.
 * InstallSdlTtfFonts connects all this to the UI by registering Open as the font loader.
 */
#include "platform/backend/sdl/text/SdlTtfFont.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/engine/Log.h"

namespace Backend {

namespace {
// Only success is remembered, so a failed start is tried again on the next call.
bool StartTtf() {
    static bool started = false;
    if (started) return true;
    if (TTF_Init() != 0) {
        Engine::Log::Error("SDL_ttf could not start: {0}", TTF_GetError());
        return false;
    }
    started = true;
    return true;
}
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Font files are a few megabytes at most; anything far larger is no font of ours.
constexpr off_t kMostFontBytes = 64 << 20;

bool ReadFontFile(const std::string& path, std::vector<unsigned char>& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Only a non-empty regular file has a size to rely on here; the upper limit also keeps the
    // later cast to int in range.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= kMostFontBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            // End of file before the expected size counts as failure, so a file that shrank while
            // being read is rejected.
            ok = got > 0;
            if (ok) done += static_cast<size_t>(got);
        }
    }
    ::close(fd);
    return ok;
}
}  // namespace

std::shared_ptr<SdlTtfFontFace> SdlTtfFontFace::Open(const std::string& path) {
    if (!StartTtf()) return nullptr;
    std::vector<unsigned char> bytes;
    if (!ReadFontFile(path, bytes)) {
        Engine::Log::Warning("Font {0} could not be read", path);
        return nullptr;
    }
    std::shared_ptr<SdlTtfFontFace> face(new SdlTtfFontFace(path, std::move(bytes)));
    // Opening one size proves that the bytes are a usable font; that size stays cached.
    if (!face->At(16)) return nullptr;
    return face;
}

SdlTtfFontFace::~SdlTtfFontFace() {
    for (auto& [size, font] : sizes_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* SdlTtfFontFace::At(int size) {
    size = std::max(1, size);
    auto it = sizes_.find(size);
    if (it != sizes_.end()) return it->second;
    // SDL reads bytes_ in place without copying, so the buffer must stay unchanged while a font is
    // open. The 1 hands the stream, not the buffer, to the font to close.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1, size);
    if (!font) Engine::Log::Warning("Font {0} could not be opened at size {1}: {2}", path_, size, TTF_GetError());
    sizes_[size] = font;
    return font;
}

float SdlTtfFontFace::LineHeight(int size) {
    TTF_Font* f = At(size);
    // Without a font, a plausible height is still returned: size 20 gives 24.
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.2f;
}

float SdlTtfFontFace::MeasureWidth(std::string_view utf8, int size) {
    TTF_Font* f = At(size);
    if (!f || utf8.empty()) return 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

Engine::TexturePtr SdlTtfFontFace::RasteriseLine(const std::vector<UI::TextRun>& runs, int size) {
    TTF_Font* f = At(size);
    if (!f) return nullptr;
    std::string all;
    for (auto& r : runs) all += r.text;
    int width = static_cast<int>(std::ceil(MeasureWidth(all, size)));
    int height = std::max(TTF_FontHeight(f), static_cast<int>(std::ceil(LineHeight(size))));
    if (width <= 0 || height <= 0) return nullptr;
    auto texture = std::make_shared<Engine::Texture>(width, height);
    std::vector<uint8_t>& px = texture->MutablePixels();
    std::string prefix;
    SDL_Color white{255, 255, 255, 255};
    for (const UI::TextRun& run : runs) {
        // Measuring the whole prefix, instead of adding up run widths, keeps rounding errors from
        // piling up. The prefix grows before any skip below, so a run that fails to render leaves
        // its gap and later runs stay in place.
        int x0 = static_cast<int>(std::lround(MeasureWidth(prefix, size)));
        prefix += run.text;
        if (run.text.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), white);
        if (!s) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        SDL_LockSurface(rgba);
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels);
        uint8_t cr = ToByte(run.color.r), cg = ToByte(run.color.g), cb = ToByte(run.color.b);
        for (int y = 0; y < std::min(rgba->h, height); ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= width) continue;
                // RGBA32 fixes the byte order in memory, so alpha is the fourth byte. Rows are
                // stepped by pitch because they may be padded.
                uint8_t a = src[y * rgba->pitch + x * 4 + 3];
                if (a == 0) continue;
                uint8_t alpha = static_cast<uint8_t>(a * std::clamp(run.color.a, 0.0f, 1.0f) + 0.5f);
                uint8_t* d = &px[(static_cast<size_t>(y) * width + tx) * 4];
                // Where neighbouring glyphs overlap, the more opaque pixel wins: coverage 200 in a
                // half-transparent run gives 100 and does not replace an existing 150.
                if (alpha <= d[3]) continue;
                d[0] = cr;
                d[1] = cg;
                d[2] = cb;
                d[3] = alpha;
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    texture->Touch();
    return texture;
}

bool InstallSdlTtfFonts() {
    // On failure the loader set before, if any, is left in place.
    if (!StartTtf()) return false;
    UI::Fonts::SetLoader([](const std::string& path) -> UI::FontPtr { return SdlTtfFontFace::Open(path); });
    return true;
}

}  // namespace Backend
