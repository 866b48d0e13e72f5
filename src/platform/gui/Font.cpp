/*
 * Hands out font faces through an installed loader, keeping them by path in one process-wide
 * state. Default goes through Load, so both share that cache, and it falls back to a face that
 * measures but draws nothing.
 */
#include "platform/gui/Font.h"

#include <map>

#include "platform/engine/Log.h"

namespace UI {

namespace {

struct FontState {
    Fonts::Loader loader;
    std::string defaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::map<std::string, FontPtr> loaded;
    FontPtr fallback;
    bool warned = false;
};

FontState& State() {
    static FontState state;
    return state;
}

// Metrics without a font: every code point advances half the size.
class FixedAdvanceFace : public IFontFace {
public:
    float LineHeight(int size) override { return size * 1.2f; }
    // Continuation bytes (10xxxxxx) are skipped, so each code point counts once: "é" is two bytes
    // but one character, 10 units wide at size 20.
    float MeasureWidth(std::string_view utf8, int size) override {
        size_t n = 0;
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++n;
        return n * size * 0.5f;
    }
    Engine::TexturePtr RasteriseLine(const std::vector<TextRun>& runs, int size) override { return nullptr; }
};

}  // namespace

void Fonts::SetLoader(Loader loader) {
    State().loader = std::move(loader);
    State().loaded.clear();
}
bool Fonts::HasLoader() { return static_cast<bool>(State().loader); }
void Fonts::SetDefaultPath(std::string path) { State().defaultPath = std::move(path); }
const std::string& Fonts::DefaultPath() { return State().defaultPath; }

FontPtr Fonts::Load(const std::string& path) {
    FontState& s = State();
    if (auto it = s.loaded.find(path); it != s.loaded.end()) return it->second;
    if (!s.loader) return nullptr;
    FontPtr face = s.loader(path);
    if (!face) Engine::Log::Warning("Font could not be loaded: {0}", path);
    // A failed load is kept as null too, so the loader and the warning are not repeated for that
    // path until the cache is cleared.
    s.loaded[path] = face;
    return face;
}

FontPtr Fonts::Default() {
    FontState& s = State();
    if (FontPtr f = Load(s.defaultPath)) return f;
    if (!s.warned) {
        s.warned = true;
        Engine::Log::Warning("No font backend: text is measured with fixed advances and not drawn");
    }
    if (!s.fallback) s.fallback = std::make_shared<FixedAdvanceFace>();
    return s.fallback;
}

void Fonts::Reset() {
    State().loaded.clear();
    State().warned = false;
}

}  // namespace UI
