#include "platform/backend/sdl/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/render/OffscreenTarget.h"
#include "platform/backend/sdl/render/PngWriter.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Rect;

// 108 x 192 output: one output pixel is ten canvas units.
struct Fixture {
    OffscreenTarget target{108, 192};
    SdlRenderer renderer{target.renderer()};
    DrawList list;
    Engine::Texture pixels;

    Color At(int x, int y) {
        renderer.Render(list);
        EXPECT_TRUE(renderer.ReadPixels(pixels));
        return pixels.GetPixel(x, y);
    }
};

::testing::AssertionResult Near(Color actual, Color expected) {
    auto off = [](float a, float b) { return std::abs(a - b) > 0.02f; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
                                             << expected.r << ", " << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionSuccess();
}

TEST(SdlRenderer, FlatQuadsBlendWithTheirAlphaInDrawOrder) {
    Fixture f;
    f.list.clearColor = Color::blue();
    f.list.items.push_back(DrawItem::Box({0, 0, 540, 960}, Color::red()));
    f.list.items.push_back(DrawItem::Box({0, 0, 270, 480}, Color(1, 1, 1, 0.5f)));
    EXPECT_TRUE(Near(f.At(80, 150), Color::blue()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(40, 70), Color::red()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(10, 10), Color(1, 0.5f, 0.5f)));
}

TEST(SdlRenderer, RotatedQuadCoversItsCornersOnly) {
    Fixture f;
    f.list.clearColor = Color::black();
    // A diamond around the canvas centre (540, 960) with half-diagonal 300.
    DrawItem diamond;
    diamond.corners[0] = {540, 660};
    diamond.corners[1] = {840, 960};
    diamond.corners[2] = {540, 1260};
    diamond.corners[3] = {240, 960};
    diamond.color = Color::green();
    f.list.items.push_back(diamond);
    EXPECT_TRUE(Near(f.At(54, 96), Color::green()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(30, 72), Color::black()));  // inside the bounding box, outside the diamond
    EXPECT_TRUE(Near(f.pixels.GetPixel(78, 96), Color::green()));
}

TEST(SdlRenderer, PicturesAreReuploadedOnlyWhenTheirRevisionChanges) {
    Fixture f;
    auto texture = std::make_shared<Engine::Texture>(2, 1);
    texture->Fill(Color::red());
    DrawItem quad = DrawItem::Box({0, 0, 1080, 1920}, Color::white());
    quad.texture = texture;
    f.list.items.push_back(quad);
    EXPECT_TRUE(Near(f.At(50, 50), Color::red()));
    f.At(50, 50);
    EXPECT_EQ(f.renderer.uploadCount(), 1);
    texture->Fill(Color::green());
    EXPECT_TRUE(Near(f.At(50, 50), Color::green()));
    EXPECT_EQ(f.renderer.uploadCount(), 2);
    // Tint multiplies the picture.
    f.list.items[0].color = Color(0.5f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(Near(f.At(50, 50), Color(0, 0.5f, 0)));
}

TEST(SdlRenderer, ClipRectsCutItems) {
    Fixture f;
    DrawItem box = DrawItem::Box({0, 0, 1080, 1920}, Color::white());
    box.hasClip = true;
    box.clip = Rect(100, 100, 200, 200);
    f.list.items.push_back(box);
    EXPECT_TRUE(Near(f.At(20, 20), Color::white()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(5, 5), Color::black()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(40, 20), Color::black()));
}

TEST(SdlRenderer, TextDrawsInsideItsBoxInItsColours) {
    Fixture f;
    DrawItem text = DrawItem::Box({0, 0, 1080, 400}, Color::white());
    text.kind = DrawItem::Kind::Text;
    text.fontSize = 200;
    text.runs = {{"MM", Color::red()}, {"MM", Color::green()}};
    f.list.items.push_back(text);
    f.At(0, 0);
    int red = 0, green = 0, below = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 108; ++x) {
            Color c = f.pixels.GetPixel(x, y);
            if (c.r > 0.8f && c.g < 0.2f) red += 1, below += y >= 40;
            if (c.g > 0.8f && c.r < 0.2f) green += 1, below += y >= 40;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_EQ(below, 0);
}

TEST(SdlRenderer, CanvasIsLetterboxedAndPointerMapsBack) {
    OffscreenTarget target(300, 192);
    SdlRenderer renderer(target.renderer());
    // 192 high -> canvas 108 wide, centred: starts at x = 96.
    auto p = renderer.ToCanvas({96 + 54, 96}, {1080, 1920});
    EXPECT_NEAR(p.x, 540, 0.5);
    EXPECT_NEAR(p.y, 960, 0.5);
}

TEST(PngWriter, WritesAFileAndRefusesEmptyPictures) {
    Engine::Texture picture(4, 3);
    picture.Fill(Color::red());
    auto path = (std::filesystem::temp_directory_path() / "nocturo-png-test.png").string();
    std::string why;
    ASSERT_TRUE(WritePng(picture, path, why)) << why;
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove(path);
    Engine::Texture empty;
    EXPECT_FALSE(WritePng(empty, path, why));
}

}  // namespace
}  // namespace Render
