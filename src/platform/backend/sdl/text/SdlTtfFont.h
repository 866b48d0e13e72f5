#pragma once
// Font faces through SDL_ttf (FreeType). Needs no window or video subsystem: only TTF_Init.

#include <map>
#include <string>
#include <vector>

#include "platform/gui/Font.h"

struct _TTF_Font;

namespace Backend {

class SdlTtfFontFace : public UI::IFontFace {
public:
    // Null when the file cannot be opened as a font.
    static std::shared_ptr<SdlTtfFontFace> Open(const std::string& path);
    ~SdlTtfFontFace() override;

    float LineHeight(int size) override;
    float MeasureWidth(std::string_view utf8, int size) override;
    Engine::TexturePtr RasteriseLine(const std::vector<UI::TextRun>& runs, int size) override;

private:
    SdlTtfFontFace(std::string path, std::vector<unsigned char> bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)) {}
    _TTF_Font* At(int size);

    std::string path_;
    // The whole file, read once: every size is opened from memory, so a face holds no
    // descriptor that a started program could inherit.
    std::vector<unsigned char> bytes_;
    std::map<int, _TTF_Font*> sizes_;
};

// Starts SDL_ttf and makes it the loader of UI fonts. Returns false (and logs) when SDL_ttf
// cannot start.
bool InstallSdlTtfFonts();

}  // namespace Backend
