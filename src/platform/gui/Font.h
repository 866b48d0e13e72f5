#pragma once
// The font interface of the UI: measuring strings and rasterising lines. The desktop and
// headless backends implement it with FreeType (SDL_ttf); the toolkit lays text out with it.
// Sizes are in canvas units; one canvas unit is one rasterised pixel.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Texture.h"

namespace UI {

// A piece of one line in one colour.
struct TextRun {
    std::string text;  // UTF-8
    Engine::Color color;
};

class IFontFace {
public:
    virtual ~IFontFace() = default;
    // The distance between baselines of two lines at this size.
    virtual float LineHeight(int size) = 0;
    // The advance width of a UTF-8 string on one line.
    virtual float MeasureWidth(std::string_view utf8, int size) = 0;
    // One line of runs, RGBA, LineHeight(size) tall (rounded up) and as wide as the runs.
    virtual Engine::TexturePtr RasteriseLine(const std::vector<TextRun>& runs, int size) = 0;
};

using FontPtr = std::shared_ptr<IFontFace>;

// Where fonts come from: the backend installs a loader at start-up; the default font's path
// can be configured. Without a loader, text is measured with a fixed-advance stand-in
// (half the size a character) and drawn as nothing, and a warning is logged once.
class Fonts {
public:
    using Loader = std::function<FontPtr(const std::string& path)>;

    static void SetLoader(Loader loader);
    static bool HasLoader();
    static void SetDefaultPath(std::string path);
    static const std::string& DefaultPath();
    // A font face by file path, loaded once and kept; null when it cannot be loaded.
    static FontPtr Load(const std::string& path);
    // The default face (or the stand-in when there is no loader or the file is missing).
    static FontPtr Default();
    // Forgets loaded faces (tests switch loaders).
    static void Reset();
};

}  // namespace UI
