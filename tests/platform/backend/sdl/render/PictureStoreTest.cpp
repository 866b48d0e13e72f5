// The renderer's store of deferred pictures: the pictures a screen shows stay uploaded; once
// no screen shows them they are kept within a memory bound, the ones shown longest ago going
// first, and a picture that went is decoded anew, the same as before, when it is shown again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backend/sdl/render/OffscreenTarget.h"
#include "platform/backend/sdl/render/SdlRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Image.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UIFactory.h"

namespace Render {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;

constexpr int kSide = 64;
constexpr size_t kBytes = kSide * kSide * 4;

// A deferred picture with a pattern of its own, counting how often it is decoded.
struct Picture {
    std::shared_ptr<int> decodes = std::make_shared<int>(0);
    Engine::TexturePtr texture = std::make_shared<Engine::Texture>();
    explicit Picture(int seed) {
        texture->SetDeferred(kSide, kSide, [seed, decodes = decodes](std::vector<uint8_t>& rgba) {
            ++*decodes;
            for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * (7 + seed) + seed * 31) % 256);
            for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            return true;
        });
    }
};

std::vector<uint8_t> Pixels(SdlRenderer& renderer) {
    Engine::Texture out;
    EXPECT_TRUE(renderer.ReadPixels(out));
    return out.pixels();
}

TEST(PictureStore, PicturesNoScreenShowsStayWithinTheBoundShownLongestAgoFirst) {
    UI::Screen::SetSize(108, 192);
    OffscreenTarget target{108, 192};
    // Room for two and a half pictures that nothing shows.
    SdlRenderer renderer{target.renderer(), kBytes * 5 / 2};
    std::vector<Picture> pictures;
    for (int p = 0; p < 4; ++p) pictures.emplace_back(p);
    auto show = [&](std::vector<int> which) {
        UI::DrawList list;
        for (int p : which) {
            UI::DrawItem& item = list.Begin(UI::DrawItemKind::Image);
            item.texture = pictures[p].texture;
            item.color = Color::white();
            Rect r{p * 270.0f, 0, 270, 270};
            item.corners = {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
                            Vector2{r.xMax(), r.y}};
            list.AddQuad(item.corners, {0, 0, 1, 1}, item.color);
            list.End();
        }
        renderer.Render(list);
        return Pixels(renderer);
    };
    auto decodes = [&] {
        std::vector<int> counts;
        for (auto& p : pictures) counts.push_back(*p.decodes);
        return counts;
    };

    const std::vector<uint8_t> firstA = show({0});
    show({1});
    show({2});
    show({3});
    // Not shown: A, B, C (48 KB) over a bound of 40 KB; A was shown longest ago.
    EXPECT_EQ(renderer.cachedTextureCount(), 3u);
    EXPECT_EQ(decodes(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_FALSE(pictures[0].texture->decoded()) << "the upload was the only decoded copy";

    EXPECT_EQ(show({0}), firstA) << "decoded anew, the same picture";
    EXPECT_EQ(decodes(), (std::vector<int>{2, 1, 1, 1}));
    // Now B is the one shown longest ago; C is still kept and comes back without decoding.
    show({2});
    EXPECT_EQ(decodes(), (std::vector<int>{2, 1, 1, 1}));
    show({1});
    EXPECT_EQ(decodes(), (std::vector<int>{2, 2, 1, 1}));

    // What is shown stays, whatever the bound.
    show({0, 1, 2, 3});
    show({0, 1, 2, 3});
    EXPECT_EQ(renderer.cachedTextureCount(), 4u);
    EXPECT_EQ(decodes(), (std::vector<int>{2, 2, 1, 2}));
    show({});
    EXPECT_EQ(renderer.cachedTextureCount(), 2u);
}

// Two screens of a canvas, each a group with a picture: closing one (its group faded out) and
// showing the other lets the closed one's picture go; opening it again shows the same pixels.
TEST(PictureStore, AClosedScreensPicturesGoAndComeBackTheSameOnReopening) {
    Engine::Log::SetStderrEnabled(false);
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    UI::Screen::SetSize(108, 192);
    OffscreenTarget target{108, 192};
    // Room for one picture that no screen shows.
    SdlRenderer renderer{target.renderer(), kBytes};
    Engine::GameObject* root = UI::Factory::CreateCanvas("Canvas")->gameObject();
    struct Shown {
        UI::CanvasGroup* group;
        Picture picture;
    };
    std::vector<std::unique_ptr<Shown>> screens;
    for (int s = 0; s < 3; ++s) {
        Engine::GameObject* screen = UI::Factory::CreateUIObject("Screen" + std::to_string(s), root);
        UI::Factory::Place(screen, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto shown = std::make_unique<Shown>(Shown{screen->AddComponent<UI::CanvasGroup>(), Picture(s)});
        UI::Image* image = UI::Factory::CreateImage("Picture", screen);
        UI::Factory::Place(image->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        image->SetSprite(UI::Sprite(shown->picture.texture));
        shown->group->SetAlpha(0);
        screens.push_back(std::move(shown));
    }
    auto open = [&](int which) {
        for (int s = 0; s < 3; ++s) screens[s]->group->SetAlpha(s == which ? 1 : 0);
        clock.Advance(1.0 / 60);
        runtime.Tick();
        renderer.Render(UI::DrawList::BuildNew());
        return Pixels(renderer);
    };

    const std::vector<uint8_t> first = open(0);
    ASSERT_EQ(*screens[0]->picture.decodes, 1);
    open(1);
    open(2);
    // The first screen's picture went (the second one's is kept, within the bound).
    EXPECT_EQ(renderer.cachedTextureCount(), 2u);
    EXPECT_EQ(open(0), first);
    EXPECT_EQ(*screens[0]->picture.decodes, 2) << "decoded again on its next showing";
    EXPECT_EQ(*screens[1]->picture.decodes, 1);
    Engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace Render
