// The shipped call screen backgrounds as the screens show them: the sky screen's texts (the
// colours of its row's palette) read on every pixel of its picture and on its stand-in colour,
// and every background is a smooth gradient.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/CoreTestScene.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/ContentCatalogues.h"
#include "platform/backend/desktop/system/DiskFileStore.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/media/PictureFile.h"

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The relative luminance of a colour of channels in [0, 1].
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class CallSkinLookTest : public ::testing::Test {
protected:
    Engine::TexturePtr Background(const std::string& skin) {
        return Engine::Media::LoadPicture(std::string(NOCTURO_CONTENT_DIR) + "/pictures/call_skins/" + skin +
                                          "/background.png");
    }
    double PixelLuminance(const Engine::Texture& picture, int x, int y) const {
        const uint8_t* p = &picture.pixels()[(static_cast<size_t>(y) * picture.width() + x) * 4];
        return Luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
    }

    void SetUp() override { ASSERT_TRUE(ContentCatalogues::LoadAll(content)); }

    CoreTestScene world;
    Engine::System::DiskFileStore content{NOCTURO_CONTENT_DIR};
    std::unique_ptr<Engine::Media::MediaContext> media =
        Engine::Media::CreateHeadlessMedia(world.runtime, Engine::Media::CreateFfmpegCodecs());
};

TEST_F(CallSkinLookTest, TheSkyScreensTextsReachAContrastOfFourAndAHalfEverywhere) {
    const CallSkin* sky = ContentCatalogues::CallSkins() ? ContentCatalogues::CallSkins()->Get(2) : nullptr;
    ASSERT_NE(sky, nullptr);
    ASSERT_EQ(sky->name, "Sky chat");
    const Engine::Color screen = CallSkin::ColorOf(sky->palette.screen);
    Engine::TexturePtr picture = Background("sky_chat");
    ASSERT_NE(picture, nullptr);
    for (const auto* colour : {&sky->palette.name, &sky->palette.hint}) {
        const Engine::Color text = CallSkin::ColorOf(*colour);
        EXPECT_EQ(text.a, 1) << "a see-through text takes on its background";
        const double textLuminance = Luminance(text.r, text.g, text.b);
        EXPECT_GE(Contrast(textLuminance, Luminance(screen.r, screen.g, screen.b)), 4.5) << "on the stand-in colour";
        double worst = 100;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                worst = std::min(worst, Contrast(textLuminance, PixelLuminance(*picture, x, y)));
        EXPECT_GE(worst, 4.5) << "the poorest pixel of the sky picture";
    }
}

// No band with an edge: going down any column, the brightness never jumps between two rows
// more than the doodles on it do.
TEST_F(CallSkinLookTest, SkinBackgroundsAreSmoothGradients) {
    for (const char* skin : {"green_chat", "violet_chat", "sky_chat"}) {
        Engine::TexturePtr picture = Background(skin);
        ASSERT_NE(picture, nullptr) << skin;
        // A row differs from the one above it by a few per cent of its brightness on every
        // column: a band's edge. A doodle covers a few columns only.
        auto jumps = [&](int x, int y) {
            double above = PixelLuminance(*picture, x, y - 1), here = PixelLuminance(*picture, x, y);
            return std::abs(here - above) > 0.05 * std::max(above, here);
        };
        int edges = 0;
        const int stride = picture->width() / 16;
        for (int y = 1; y < picture->height(); ++y) {
            int across = 0;
            for (int x = stride / 2; x < picture->width(); x += stride) across += jumps(x, y) ? 1 : 0;
            if (across >= 14) ++edges;
        }
        EXPECT_EQ(edges, 0) << skin << ": a band across the picture";
    }
}

}  // namespace
