/*
 * Builds draw lists by hand, renders them into offscreen targets and checks the pixels read back.
 * The canvas is 1080 x 1920 units with y upwards, while pixels count from the top left, and
 * UI::Screen::SetSize has to match the target for the two to line up. The first tests look at
 * single pixels of whole frames; the later ones give one renderer only the changed areas and
 * compare its output byte for byte with that of a second one drawing everything. Upload counts
 * serve as evidence of which pictures were really drawn.
 */
#include "platform/backend/sdl/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include "support/ColorNear.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/backend/sdl/render/OffscreenTarget.h"
#include "platform/backend/sdl/render/PngWriter.h"
#include "platform/gui/Screen.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

// A 108 x 192 output: one pixel is ten canvas units; canvas y grows upwards.
struct Fixture {
    // Declared before the renderer that is built on it, so it is constructed first and destroyed
    // last.
    OffscreenTarget target{108, 192};
    SdlRenderer renderer{target.renderer()};
    UI::DrawList list;
    // Holds the frame read by the latest At, so further pixels of that frame can be checked
    // without rendering again.
    Engine::Texture pixels;

    // The screen size is shared by all tests, and some set another one, so each fixture sets its
    // own.
    Fixture() { UI::Screen::SetSize(108, 192); }

    // Corners run bottom left, top left, top right, bottom right, as y grows upwards. The returned
    // reference points into the list, so finish changing the item before adding the next one.
    UI::DrawItem& Box(Rect r, Color c, Engine::TexturePtr texture = nullptr) {
        UI::DrawItem& item = list.Begin(texture ? UI::DrawItemKind::RawImage : UI::DrawItemKind::Image);
        item.texture = texture;
        item.color = c;
        item.corners = {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}};
        list.AddQuad(item.corners, {0, 0, 1, 1}, c);
        list.End();
        return list.items.back();
    }
    // Renders the whole list on every call, which the upload tests rely on; x and y are output
    // pixels counted from the top left.
    Color At(int x, int y, Color clear = Color::black()) {
        renderer.Render(list, clear);
        EXPECT_TRUE(renderer.ReadPixels(pixels));
        return pixels.GetPixel(x, y);
    }
};

using TestSupport::Near;

TEST(SdlRenderer, QuadsBlendWithTheirAlphaInDrawOrder) {
    Fixture f;
    f.Box({0, 960, 540, 960}, Color::red());           // top-left quarter
    f.Box({0, 1440, 270, 480}, Color(1, 1, 1, 0.5f));  // top-left sixteenth, half white
    // The red box covers pixels 0 to 54 across and 0 to 96 down, the white one 0 to 27 and 0 to
    // 48. So (80, 150) shows the clear colour, (40, 70) plain red, and (10, 10) half white over
    // red, which is (1, 0.5, 0.5).
    EXPECT_TRUE(Near(f.At(80, 150, Color::blue()), Color::blue()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(40, 70), Color::red()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(10, 10), Color(1, 0.5f, 0.5f)));
}

TEST(SdlRenderer, RotatedQuadCoversItsOwnCornersOnly) {
    Fixture f;
    UI::DrawItem& item = f.list.Begin(UI::DrawItemKind::Image);
    item.color = Color::green();
    // A diamond around the canvas centre with a half-diagonal of 300 units.
    f.list.AddQuad({Vector2{240, 960}, Vector2{540, 1260}, Vector2{840, 960}, Vector2{540, 660}}, {0, 0, 1, 1},
                   Color::green());
    f.list.End();
    // In pixels the diamond is centred on (54, 96) and reaches 30 each way, so a point is inside
    // when its two distances add up to less than 30. (30, 72) gives 24 + 24 = 48 and is outside;
    // (80, 96) gives 26 + 0 and is inside.
    EXPECT_TRUE(Near(f.At(54, 96), Color::green()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(30, 72), Color::black()));  // in the bounding box, outside the diamond
    EXPECT_TRUE(Near(f.pixels.GetPixel(80, 96), Color::green()));
}

TEST(SdlRenderer, PicturesAreUploadedAgainOnlyWhenTheirRevisionChanges) {
    Fixture f;
    auto texture = std::make_shared<Engine::Texture>(2, 1);
    texture->Fill(Color::red());
    f.Box({0, 0, 1080, 1920}, Color::white(), texture);
    EXPECT_TRUE(Near(f.At(50, 50), Color::red()));
    // A second frame with the same picture; the count below must stay at 1.
    f.At(50, 50);
    EXPECT_EQ(f.renderer.uploadCount(), 1);
    texture->Fill(Color::green());
    EXPECT_TRUE(Near(f.At(50, 50), Color::green()));
    EXPECT_EQ(f.renderer.uploadCount(), 2);
    // The vertex colour tints the picture.
    for (auto& v : f.list.vertices) v.color = Color(0.5f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(Near(f.At(50, 50), Color(0, 0.5f, 0)));
    // A picture nobody draws any more is let go.
    f.list.Clear();
    f.At(0, 0);
    EXPECT_EQ(f.renderer.cachedTextureCount(), 0u);
}

// Plain rectangles take the blitter, everything else the triangles; both must show the same
// part of the picture the same way round.
TEST(SdlRenderer, PartsOfPicturesShowTheRightWayRoundOnBothPaths) {
    auto redBlue = std::make_shared<Engine::Texture>(2, 1);
    auto& px = redBlue->MutablePixels();
    // One row of two texels, four bytes each: opaque red on the left, opaque blue on the right.
    px = {255, 0, 0, 255, 0, 0, 255, 255};
    struct Case {
        const char* name;
        // Start and size within the picture; a negative width reads it from right to left, so {1,
        // 0, -1, 1} shows it mirrored.
        Rect uv;
        bool mirroredCorners;  // as a negative x scale leaves them
        Color left, right;
    };
    const Case cases[] = {
        {"whole", {0, 0, 1, 1}, false, Color::red(), Color::blue()},
        {"right half", {0.5f, 0, 0.5f, 1}, false, Color::blue(), Color::blue()},
        {"mirrored picture", {1, 0, -1, 1}, false, Color::blue(), Color::red()},
        {"mirrored corners", {0, 0, 1, 1}, true, Color::blue(), Color::red()},
        {"mirrored twice", {1, 0, -1, 1}, true, Color::red(), Color::blue()},
    };
    // Faded, the picture takes the software renderer's ready-made copies instead.
    for (float alpha : {1.0f, 0.5f})
        for (const Case& c : cases) {
            // A new fixture for each case, so that no earlier quad or uploaded picture takes part.
            Fixture f;
            UI::DrawItem& item = f.list.Begin(UI::DrawItemKind::RawImage);
            item.texture = redBlue;
            item.color = Color(1, 1, 1, alpha);
            // Mirrored corners swap the two sides: l becomes 1080 and r becomes 0, which on its
            // own flips the picture and together with a mirrored uv cancels out.
            float l = c.mirroredCorners ? 1080 : 0, r = 1080 - l;
            f.list.AddQuad({Vector2{l, 0}, Vector2{l, 1920}, Vector2{r, 1920}, Vector2{r, 0}}, c.uv, item.color);
            f.list.End();
            // The frame is cleared to black, so blending leaves the colour times alpha: red at 0.5
            // becomes (0.5, 0, 0).
            auto faded = [&](Color k) { return Color(k.r * alpha, k.g * alpha, k.b * alpha); };
            // Pixels 20 and 88 lie well to either side of the seam at 54, where the two texels may
            // mix.
            EXPECT_TRUE(Near(f.At(20, 96), faded(c.left))) << c.name << " at alpha " << alpha;
            EXPECT_TRUE(Near(f.pixels.GetPixel(88, 96), faded(c.right))) << c.name << " at alpha " << alpha;
        }
}

TEST(SdlRenderer, ClippedItemsDrawOnlyInsideTheirClip) {
    Fixture f;
    UI::DrawItem& item = f.Box({0, 0, 1080, 1920}, Color::white());
    item.clipped = true;
    item.clipRect = Rect(100, 1620, 200, 200);  // pixels 10..30 across, 10..30 down
    // One point inside the clip, then one above and to the left, one to the right and one below
    // it, so each side is seen to cut.
    EXPECT_TRUE(Near(f.At(20, 20), Color::white()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(5, 5), Color::black()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(40, 20), Color::black()));
    EXPECT_TRUE(Near(f.pixels.GetPixel(20, 40), Color::black()));
}

TEST(SdlRenderer, LetterboxedOutputMatchesTheScreenMapping) {
    OffscreenTarget target(300, 192);
    SdlRenderer renderer(target.renderer());
    UI::Screen::SetSize(300, 192);
    UI::DrawList list;
    UI::DrawItem& item = list.Begin(UI::DrawItemKind::Image);
    item.color = Color::white();
    list.AddQuad({Vector2{0, 0}, Vector2{0, 1920}, Vector2{1080, 1920}, Vector2{1080, 0}}, {0, 0, 1, 1},
                 Color::white());
    list.End();
    // The height sets the scale, 192 / 1920 = 0.1, which makes the canvas 108 pixels wide and
    // leaves (300 - 108) / 2 = 96 on each side. The points checked are one pixel off the edges,
    // not on them.
    renderer.Render(list, Color::black());
    Engine::Texture pixels;
    ASSERT_TRUE(renderer.ReadPixels(pixels));
    // The canvas is 108 wide, centred: x 96..204.
    EXPECT_TRUE(Near(pixels.GetPixel(95, 96), Color::black()));
    EXPECT_TRUE(Near(pixels.GetPixel(97, 96), Color::white()));
    EXPECT_TRUE(Near(pixels.GetPixel(203, 96), Color::white()));
    EXPECT_TRUE(Near(pixels.GetPixel(205, 96), Color::black()));
}

// A screen of overlapping, translucent, scaled and turned pictures, with one item moved by
// `shift` canvas units: what an animation step changes.
UI::DrawList BusyScreen(const std::vector<Engine::TexturePtr>& pictures, float shift, float farShift = 0) {
    UI::DrawList list;
    auto quad = [&](Rect r, Color c, const Engine::TexturePtr& t, float turn) {
        UI::DrawItem& item = list.Begin(t ? UI::DrawItemKind::Image : UI::DrawItemKind::Image);
        item.texture = t;
        item.color = c;
        Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        // Turns a corner about the centre of the rectangle; with a turn of 0 it comes back where
        // it was.
        auto at = [&](float x, float y) {
            float dx = x - centre.x, dy = y - centre.y, cs = std::cos(turn), sn = std::sin(turn);
            return Vector2{centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
        };
        item.corners = {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
        list.AddQuad(item.corners, {0, 0, 1, 1}, c);
        list.End();
        // Records which contents of the picture this list was built with, since the texture itself
        // is shared with later lists.
        if (t) item.textureRevision = t->revision();
    };
    quad({0, 0, 1080, 1920}, Color(0.1f, 0.1f, 0.3f), nullptr, 0);
    // The steps of 83 and 137 are smaller than the 333 x 211 tiles, so neighbours overlap, and
    // from i = 9 on they run past the right edge at 1080. Tiles 0, 3, 6 and 9 are translucent and
    // 1, 5 and 9 are turned, so tile 9 is both.
    for (int i = 0; i < 12; ++i) {
        float x = 40.0f + 83.0f * i, y = 100.0f + 137.0f * i;
        quad({x, y, 333, 211}, Color(1, 1, 1, i % 3 == 0 ? 0.6f : 1),
             pictures[static_cast<size_t>(i) % pictures.size()], i % 4 == 1 ? 0.3f : 0);
    }
    // Moves by shift to the right and half of it upwards: 3.5 gives 1.75 units up, which falls
    // between pixels on the 540 x 960 targets.
    quad({700 + shift, 300 + shift * 0.5f, 103, 103}, Color(1, 0.8f, 0.2f, 0.9f), pictures[0], 0);
    quad({100, 1500, 800, 90}, Color(0, 0, 0, 0.5f), nullptr, 0);
    // Moves down and turns at once. With farShift at 0 it is the same in every list, and the item
    // above is then the only change.
    quad({60, 1750 - farShift, 77, 61}, Color(0.2f, 1, 0.4f, 0.8f), pictures[1], farShift * 0.01f);
    return list;
}

// A picture with no see-through pixel is copied without blending and hides what lies under
// it; a picture with one see-through pixel, or an opaque one drawn faded, still blends.
TEST(SdlRenderer, AnOpaquePictureHidesWhatIsUnderItAndOthersStillBlend) {
    auto picture = [](uint8_t lastAlpha) {
        auto t = std::make_shared<Engine::Texture>(4, 4);
        auto& px = t->MutablePixels();
        for (size_t i = 0; i < px.size(); i += 4) px[i] = 0, px[i + 1] = 255, px[i + 2] = 0, px[i + 3] = 255;
        px[px.size() - 1] = lastAlpha;  // the bottom-right texel
        return t;
    };
    struct Case {
        const char* what;
        uint8_t lastAlpha;
        float alpha;
        Color middle, corner;
        bool hidesTheOneBelow;
    };
    const Case cases[] = {
        {"opaque", 255, 1, Color::green(), Color::green(), true},
        {"one clear texel", 0, 1, Color::green(), Color::red(), false},
        {"opaque but faded", 255, 0.5f, Color(0.5f, 0.5f, 0), Color(0.5f, 0.5f, 0), false},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto below = picture(255);
        f.Box({0, 0, 1080, 1920}, Color::red());
        f.Box({0, 0, 540, 960}, Color::white(), below);  // under the cover, bottom-left quarter
        f.Box({0, 0, 1080, 1920}, Color(1, 1, 1, c.alpha), picture(c.lastAlpha));
        f.Box({540, 960, 540, 960}, Color(1, 1, 1, 0.5f));  // half white over the top-right quarter
        // Taken before the first render, so that the difference below counts what this one frame
        // sends.
        const int uploads = f.renderer.uploadCount();
        Color middle = f.At(54, 96);
        EXPECT_TRUE(Near(middle, c.middle)) << c.what;
        if (c.hidesTheOneBelow) {
            // The opaque case has no special corner, so any pixel of the cover will do; the other
            // cases read the very last pixel, where the clear texel lets the red show through.
            EXPECT_TRUE(Near(f.pixels.GetPixel(100, 185), c.corner)) << c.what;
            EXPECT_EQ(f.renderer.uploadCount() - uploads, 1) << c.what << ": the hidden picture is never drawn";
        } else {
            EXPECT_TRUE(Near(f.pixels.GetPixel(107, 191), c.corner)) << c.what;
        }
        Color topRight = f.pixels.GetPixel(100, 10);
        // Half white over green gives (0.5, 1, 0.5). Over the faded cover, which is already (0.5,
        // 0.5, 0) on red, it gives (0.75, 0.75, 0.5).
        Color expected = c.hidesTheOneBelow || c.alpha == 1 ? Color(0.5f, 1, 0.5f) : Color(0.75f, 0.75f, 0.5f);
        EXPECT_TRUE(Near(topRight, expected)) << c.what;
    }
}

TEST(SdlRenderer, RedrawingTheChangedAreaGivesTheSamePixelsAsAWholeFrame) {
    UI::Screen::SetSize(540, 960);
    std::vector<Engine::TexturePtr> pictures;
    for (int p = 0; p < 3; ++p) {
        // Sizes of 37 x 23, 48 x 30 and 59 x 37 do not fit the quads evenly, so the pictures are
        // drawn scaled, where a partial redraw could sample differently.
        auto t = std::make_shared<Engine::Texture>(37 + p * 11, 23 + p * 7);
        auto& px = t->MutablePixels();
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 37 + p * 71) % 256);
        // Starts at the first alpha byte and skips every other one, so half of the texels are
        // opaque and the rest keep varying alpha.
        for (size_t i = 3; i < px.size(); i += 8) px[i] = 255;
        pictures.push_back(t);
    }
    OffscreenTarget partialTarget{540, 960}, wholeTarget{540, 960};
    SdlRenderer partial{partialTarget.renderer()}, whole{wholeTarget.renderer()};
    UI::DrawList shown = BusyScreen(pictures, 0);
    // The first frame is drawn whole, because a partial redraw relies on the pixels already in the
    // target.
    partial.Render(shown);
    for (float shift : {3.5f, 7.25f, 40.0f, 41.0f}) {
        UI::DrawList next = BusyScreen(pictures, shift);
        Rect area;
        ASSERT_TRUE(next.ChangedArea(shown, area));
        ASSERT_GT(area.width * area.height, 0);
        // The bound is 103,680 square units; the moved item covers 103 x 103 = 10,609, and its old
        // and new places together stay far below the bound.
        EXPECT_LT(area.width * area.height, 0.05f * 1080 * 1920) << "only the moved item changed";
        partial.Render(next, Color::black(), &area);
        whole.Render(next);
        Engine::Texture a, b;
        ASSERT_TRUE(partial.ReadPixels(a));
        ASSERT_TRUE(whole.ReadPixels(b));
        ASSERT_EQ(a.pixels().size(), b.pixels().size());
        size_t differ = 0;
        // Counts differing bytes with no tolerance, so a seam that is off by a single level
        // already fails.
        for (size_t i = 0; i < a.pixels().size(); ++i) differ += a.pixels()[i] != b.pixels()[i];
        EXPECT_EQ(differ, 0u) << "after a shift of " << shift;
        // The partial target now holds this frame, so the next change has to be measured against
        // it and not against the first one.
        shown = std::move(next);
    }
}

// Two changes far apart (one of them turning) redrawn in parts give the pixels of a whole frame.
TEST(SdlRenderer, RedrawingChangesInPartsGivesTheSamePixelsAsAWholeFrame) {
    UI::Screen::SetSize(540, 960);
    std::vector<Engine::TexturePtr> pictures;
    for (int p = 0; p < 2; ++p) {
        auto t = std::make_shared<Engine::Texture>(29 + p * 13, 31 + p * 5);
        auto& px = t->MutablePixels();
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 53 + p * 17) % 256);
        pictures.push_back(t);
    }
    OffscreenTarget partsTarget{540, 960}, wholeTarget{540, 960};
    SdlRenderer parts{partsTarget.renderer()}, whole{wholeTarget.renderer()};
    UI::DrawList shown = BusyScreen(pictures, 0);
    parts.Render(shown);
    for (float shift : {2.5f, 9.0f, 30.0f}) {
        // Both shifts are set, so the item on the right moves while the one near the top left
        // moves and turns.
        UI::DrawList next = BusyScreen(pictures, shift, shift);
        std::vector<Rect> areas;
        ASSERT_TRUE(next.ChangedAreas(shown, areas));
        ASSERT_EQ(areas.size(), 2u) << "the two changes lie far apart";
        parts.Render(next, Color::black(), areas);
        EXPECT_EQ(parts.lastDrawnParts().size(), 2u);
        whole.Render(next);
        Engine::Texture a, b;
        ASSERT_TRUE(parts.ReadPixels(a));
        ASSERT_TRUE(whole.ReadPixels(b));
        ASSERT_EQ(a.pixels().size(), b.pixels().size());
        size_t differ = 0;
        for (size_t i = 0; i < a.pixels().size(); ++i) differ += a.pixels()[i] != b.pixels()[i];
        EXPECT_EQ(differ, 0u) << "after a shift of " << shift;
        shown = std::move(next);
    }
    // The pictures drawn in either part stay uploaded: nothing is sent again for a frame the same.
    const int uploads = parts.uploadCount();
    // The first area holds only background and the second lies on the last tile, which uses
    // pictures[1]. The whole frame after it needs pictures[0] as well and still must not upload
    // anything.
    parts.Render(shown, Color::black(), std::vector<Rect>{{0, 0, 10, 10}, {1000, 1800, 10, 10}});
    parts.Render(shown);
    EXPECT_EQ(parts.uploadCount(), uploads);
}

// A video frame at a position that falls between pixels: when only the video changes, its
// own pixels are redrawn, what lies under it is never drawn (the picture under it, changed
// too, is not uploaded), what lies over it is, and the output is the one a whole frame gives.
// The video's texture learns the size it is drawn at.
TEST(SdlRenderer, AChangedVideoIsRedrawnOverWhatItHides) {
    UI::Screen::SetSize(540, 960);  // two canvas units a pixel
    const Rect video{211.3f, 400.7f, 658.9f, 1100.2f};
    auto frame = std::make_shared<Engine::Texture>(120, 200);
    auto under = std::make_shared<Engine::Texture>(8, 8);
    auto band = std::make_shared<Engine::Texture>(4, 16);
    under->Fill(Color(0, 0, 1, 0.5f));
    band->Fill(Color(1, 1, 1, 0.4f));
    // Called anew for every frame, so that each list records the revisions the pictures have at
    // that moment.
    auto screen = [&] {
        UI::DrawList list;
        auto quad = [&](Rect r, Color c, const Engine::TexturePtr& t) {
            UI::DrawItem& item = list.Begin(UI::DrawItemKind::Image);
            item.texture = t;
            item.color = c;
            item.corners = {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
                            Vector2{r.xMax(), r.y}};
            list.AddQuad(item.corners, {0, 0, 1, 1}, c);
            list.End();
            if (t) item.textureRevision = t->revision();
        };
        quad({0, 0, 1080, 1920}, Color(0.2f, 0.1f, 0.3f), nullptr);
        quad(video, Color::white(), under);
        quad(video, Color::white(), frame);
        quad({video.x, video.yMax() - 300, video.width, 300}, Color(1, 1, 1, 0.85f), band);
        return list;
    };
    OffscreenTarget partialTarget{540, 960}, wholeTarget{540, 960};
    SdlRenderer partial{partialTarget.renderer()}, whole{wholeTarget.renderer()};
    frame->Fill(Color(0.1f, 0.6f, 0.2f));
    UI::DrawList shown = screen();
    partial.Render(shown);
    // Written by hand with the opaque mark, and written without it (the renderer looks).
    for (bool marked : {true, false, true}) {
        auto& px = frame->MutablePixels();
        // Every fourth byte is alpha and stays 255, so the frame is opaque whether marked or not.
        // The colours shift by one between rounds, so the contents really change each time.
        for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>((i * 31 + marked) % 256);
        if (marked) frame->MarkOpaque();
        // Makes the hidden picture due for an upload as well; a count of one below therefore shows
        // that it was skipped.
        under->Touch();
        UI::DrawList next = screen();
        Rect area;
        ASSERT_TRUE(next.ChangedArea(shown, area));
        const int uploads = partial.uploadCount();
        partial.Render(next, Color::black(), &area);
        EXPECT_EQ(partial.uploadCount() - uploads, 1) << "only the video is drawn of what changed";
        whole.Render(next);
        Engine::Texture a, b;
        ASSERT_TRUE(partial.ReadPixels(a));
        ASSERT_TRUE(whole.ReadPixels(b));
        size_t differ = 0;
        for (size_t i = 0; i < a.pixels().size(); ++i) differ += a.pixels()[i] != b.pixels()[i];
        EXPECT_EQ(differ, 0u) << "marked " << marked;
        shown = std::move(next);
    }
    // It fills every pixel it touches: x 105.65 to 435.1, y (downwards) 209.55 to 759.65.
    EXPECT_EQ(frame->shownWidth(), 436 - 105);
    EXPECT_EQ(frame->shownHeight(), 760 - 209);
}

TEST(PngWriter, WritesAFileAndRefusesEmptyPictures) {
    Engine::Texture picture(4, 3);
    picture.Fill(Color::red());
    auto path = (std::filesystem::temp_directory_path() / "nocturo-png-test.png").string();
    std::string why;
    ASSERT_TRUE(WritePng(picture, path, why)) << why;
    // The signature of a PNG alone takes 8 bytes, so anything longer has content after it.
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove(path);
    // A texture without a size has no pixels to write; the call has to fail and leave its reason
    // in why.
    Engine::Texture empty;
    EXPECT_FALSE(WritePng(empty, path, why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace Render
