#include <array>
#include <cmath>

#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Mask.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/ScrollRect.h"

using namespace Engine;
using namespace UI;

namespace {

// The triangles one object put into the draw list.
std::vector<UIVertex> VerticesOf(const DrawList& list, const GameObject* go) {
    std::vector<UIVertex> out;
    for (auto& item : list.items)
        if (item.source.Get() == go)
            out.insert(out.end(), list.vertices.begin() + item.firstVertex,
                       list.vertices.begin() + item.firstVertex + item.vertexCount);
    return out;
}

float Area(const std::vector<UIVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Rect BoundsOf(const std::vector<UIVertex>& v) {
    std::array<Vector2, 4> c{v.front().position, v.front().position, v.front().position, v.front().position};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : v) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    float amount;
    float area;    // expected fraction of the image covered
    Rect covered;  // expected bounds of the drawn part of a 400 x 400 image at (100, 100)
};
// Failure messages name the case rather than dumping its bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class ImageFill : public UIFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledPart) {
    const FillCase& c = GetParam();
    Image* image = Factory::CreateImage("Bar", root);
    Factory::Place(image->gameObject(), {0, 0}, {0, 0}, {100, 100}, {400, 400}, {0, 0});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    auto v = VerticesOf(DrawList::BuildNew(), image->gameObject());
    if (c.amount <= 0) {
        EXPECT_TRUE(v.empty());
        return;
    }
    EXPECT_NEAR(Area(v), 400 * 400 * c.area, 1.0f);
    Rect b = BoundsOf(v);
    EXPECT_NEAR(b.x, c.covered.x, 0.01f);
    EXPECT_NEAR(b.y, c.covered.y, 0.01f);
    EXPECT_NEAR(b.width, c.covered.width, 0.01f);
    EXPECT_NEAR(b.height, c.covered.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, 0.3f, 0.3f, {100, 100, 120, 400}},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, 0.3f, 0.3f, {380, 100, 120, 400}},
        FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, 0.75f, 0.75f, {100, 100, 400, 300}},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, 0.25f, 0.25f, {100, 400, 400, 100}},
        FillCase{"EmptyDrawsNothing", Image::FillMethod::Vertical, 0, 0, 0, {}},
        // Radial sweeps start at the bottom and run clockwise: an eighth is the triangle
        // from the centre down to the bottom-left corner. The area follows the angle only
        // where the sweep is symmetric about the image.
        FillCase{"RadialEighth", Image::FillMethod::Radial360, 0, 0.125f, 0.125f, {100, 100, 200, 200}},
        FillCase{"RadialQuarter", Image::FillMethod::Radial360, 0, 0.25f, 0.25f, {100, 100, 200, 200}},
        FillCase{"RadialHalf", Image::FillMethod::Radial360, 0, 0.5f, 0.5f, {100, 100, 200, 400}},
        FillCase{"RadialFiveEighthsFromTop", Image::FillMethod::Radial360, 2, 0.625f, 0.625f, {100, 100, 400, 400}},
        FillCase{"RadialFull", Image::FillMethod::Radial360, 0, 1, 1, {100, 100, 400, 400}},
        // A half turn about the bottom edge's middle, clockwise from the left: half of it
        // is the left half of the image.
        FillCase{"Radial180HalfFromBottom", Image::FillMethod::Radial180, 0, 0.5f, 0.5f, {100, 100, 200, 400}},
        // A quarter of the half turn about the left edge's middle: up to the top's middle.
        FillCase{"Radial180QuarterFromLeft", Image::FillMethod::Radial180, 1, 0.25f, 0.125f, {100, 300, 200, 200}},
        // A quarter turn about the bottom-left corner, clockwise from straight up.
        FillCase{"Radial90HalfFromBottomLeft", Image::FillMethod::Radial90, 0, 0.5f, 0.5f, {100, 100, 400, 400}},
        // All but a sliver of 0.9 degrees along the bottom edge.
        FillCase{"Radial90AlmostFull", Image::FillMethod::Radial90, 0, 0.99f, 0.992146f, {100, 100, 400, 400}}),
    NameFromWhat());

TEST_F(UIFixture, PreserveAspectLetterboxesTheSprite) {
    auto texture = std::make_shared<Texture>(200, 100);
    Image* image = Factory::CreateImage("Photo", root);
    Factory::Place(image->gameObject(), {0, 0}, {0, 0}, {100, 100}, {400, 400}, {0, 0});
    image->SetSprite(Sprite(texture));
    Rect stretched = BoundsOf(VerticesOf(DrawList::BuildNew(), image->gameObject()));
    EXPECT_NEAR(stretched.height, 400, 1e-3);
    image->SetPreserveAspect(true);
    Rect kept = BoundsOf(VerticesOf(DrawList::BuildNew(), image->gameObject()));
    EXPECT_NEAR(kept.width, 400, 1e-3);
    EXPECT_NEAR(kept.height, 200, 1e-3);
    EXPECT_NEAR(kept.y, 200, 1e-3);  // centred
    // A tall rectangle keeps the full height instead.
    image->GetComponent<RectTransform>()->SetSizeDelta({100, 400});
    kept = BoundsOf(VerticesOf(DrawList::BuildNew(), image->gameObject()));
    EXPECT_NEAR(kept.width, 100, 1e-3);
    EXPECT_NEAR(kept.height, 50, 1e-3);
}

TEST_F(UIFixture, RawImageDrawsItsTextureWithTheGroupAlpha) {
    auto frame = std::make_shared<Texture>(64, 32);
    GameObject* go = Factory::CreateUIObject("renderTexture", root);
    Factory::Place(go, {0, 0}, {0, 0}, {540, 960}, {640, 320});
    auto* raw = go->AddComponent<RawImage>();
    raw->SetTexture(frame);
    raw->SetUVRect({0, 0, 0.5f, 1});
    go->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    DrawList list = DrawList::BuildNew();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawItemKind::RawImage);
    EXPECT_EQ(item.texture, frame);
    EXPECT_EQ(item.vertexCount, 6u);
    EXPECT_NEAR(item.color.a, 0.5f, 1e-6);
    float maxU = 0;
    for (uint32_t i = 0; i < item.vertexCount; ++i) maxU = std::max(maxU, list.vertices[item.firstVertex + i].uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-6);
    raw->SetNativeSize();
    EXPECT_NEAR(go->GetComponent<RectTransform>()->rect().width, 32, 1e-4);
}

// A camera picture turned by the sensor and mirrored for a selfie: each corner of the quad
// samples the texture corner the material puts there.
TEST_F(UIFixture, RawImageMaterialTurnsAndMirrorsThePicture) {
    GameObject* go = Factory::CreateUIObject("camera", root);
    Factory::Place(go, {0, 0}, {0, 0}, {540, 960}, {300, 300});
    auto* raw = go->AddComponent<RawImage>();
    raw->SetTexture(std::make_shared<Texture>(16, 16));
    // Texture corners (v grows downwards) as the quad's corners BL, TL, TR, BR sample them.
    using UV = std::array<Engine::Vector2, 4>;
    struct Case {
        const char* name;
        float rotation, scale;
        UV corners;
    };
    const float quarter = 3.14159265f / 2;
    const Case cases[] = {
        {"plain", 0, 1, UV{{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},
        {"mirrored", 0, -1, UV{{{1, 1}, {1, 0}, {0, 0}, {0, 1}}}},
        // Turned a quarter counter-clockwise: the picture's top-left now sits bottom-left.
        {"quarter turn", quarter, 1, UV{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
        {"quarter turn mirrored", quarter, -1, UV{{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
    };
    for (const Case& c : cases) {
        raw->SetMaterialFloat("_Rotation", c.rotation);
        raw->SetMaterialFloat("_Scale", c.scale);
        DrawList list = DrawList::BuildNew();
        ASSERT_EQ(list.items.size(), 1u) << c.name;
        const DrawItem& item = list.items[0];
        // The two triangles are BL, TL, TR and BL, TR, BR.
        const int vertexOfCorner[4] = {0, 1, 2, 5};
        for (int corner = 0; corner < 4; ++corner) {
            Engine::Vector2 uv = list.vertices[item.firstVertex + vertexOfCorner[corner]].uv;
            EXPECT_NEAR(uv.x, c.corners[corner].x, 1e-4) << c.name << " corner " << corner;
            EXPECT_NEAR(uv.y, c.corners[corner].y, 1e-4) << c.name << " corner " << corner;
        }
    }
    EXPECT_FLOAT_EQ(raw->GetMaterialFloat("_Scale"), -1);
    EXPECT_FLOAT_EQ(raw->GetMaterialFloat("_Unknown", 7), 7);
}

TEST_F(UIFixture, ScrollViewportClipsDrawingAndRaycasts) {
    ScrollRect* scroll = Factory::CreateScrollView("List", root);
    Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 400});  // y 760..1160
    scroll->content()->SetSizeDelta({0, 1200});
    Image* row = Factory::CreateImage("Row", scroll->content()->gameObject());
    // Half inside the viewport, half below it.
    Factory::Place(row->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -350}, {200, 100});
    DrawList list = DrawList::BuildNew();
    const DrawItem* drawn = nullptr;
    for (auto& item : list.items)
        if (item.source.Get() == row->gameObject()) drawn = &item;
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->clipped);
    EXPECT_NEAR(drawn->clipRect.y, 760, 1e-3);
    EXPECT_NEAR(drawn->clipRect.height, 400, 1e-3);
    // The viewport's own transparent image is drawn only if its mask shows it.
    GameObject* viewport = scroll->viewport()->gameObject();
    viewport->GetComponent<Mask>()->SetShowMaskGraphic(false);
    bool viewportDrawn = false;
    for (auto& item : DrawList::BuildNew().items) viewportDrawn = viewportDrawn || item.source.Get() == viewport;
    EXPECT_FALSE(viewportDrawn);
    // The part of the row outside the viewport is not hit.
    auto top = [](Vector2 p) {
        auto hits = EventSystem::RaycastAllAt(Screen::CanvasToScreen(p));
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    EXPECT_EQ(top({540, 780}), "Row");
    EXPECT_NE(top({540, 740}), "Row");
}

struct FitterCase {
    const char* what;
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Vector2 size;  // expected, inside a 600 x 300 parent, starting from 100 x 100
};
// Failure messages name the case rather than dumping its bytes.
void PrintTo(const FitterCase& c, std::ostream* os) { *os << c.what; }

class AspectFitter : public UIFixture, public ::testing::WithParamInterface<FitterCase> {};

TEST_P(AspectFitter, SizesTheRectangle) {
    const FitterCase& c = GetParam();
    GameObject* parent = Factory::CreateUIObject("Frame", root);
    Factory::Place(parent, {0, 0}, {0, 0}, {540, 960}, {600, 300});
    GameObject* go = Factory::CreateUIObject("Picture", parent);
    RectTransform* rt = Factory::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* fitter = go->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = c.mode;
    fitter->aspectRatio = c.ratio;
    LayoutRebuilder::Rebuild(parent);
    EXPECT_NEAR(rt->rect().width, c.size.x, 1e-3);
    EXPECT_NEAR(rt->rect().height, c.size.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AspectFitter,
    ::testing::Values(
        FitterCase{"WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight, 2, {100, 50}},
        FitterCase{"HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth, 0.5f, {50, 100}},
        FitterCase{"FitInParentWide", AspectRatioFitter::AspectMode::FitInParent, 4, {600, 150}},
        FitterCase{"FitInParentTall", AspectRatioFitter::AspectMode::FitInParent, 1, {300, 300}},
        FitterCase{"EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent, 1, {600, 600}}),
    NameFromWhat());

class Particles : public UIFixture {
protected:
    ParticleSystem* MakeEffect() {
        GameObject* go = Factory::CreateUIObject("knockDoorFX", root);
        Factory::Place(go, {0, 0}, {0, 0}, {540, 960}, {100, 100});
        auto* fx = go->AddComponent<ParticleSystem>();
        fx->burstCount = 30;
        fx->duration = 0.5f;
        fx->startLifetimeMin = fx->startLifetimeMax = 1.0f;
        return fx;
    }
};

TEST_F(Particles, BurstPlaysOutAndDraws) {
    ParticleSystem* fx = MakeEffect();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(VerticesOf(DrawList::BuildNew(), fx->gameObject()).empty());
    fx->Play();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 30);
    for (int i = 0; i < 15; ++i) Frame(1.0 / 30);  // 0.5 s
    // The particles spread out from the centre and are drawn as quads that fade.
    DrawList list = DrawList::BuildNew();
    auto v = VerticesOf(list, fx->gameObject());
    ASSERT_EQ(v.size(), 30u * 6);
    Rect spread = BoundsOf(v);
    EXPECT_GT(spread.width, 100);
    EXPECT_LT(v.front().color.a, 1.0f);
    EXPECT_GT(v.front().color.a, 0.0f);
    ASSERT_FALSE(list.items.empty());
    EXPECT_FALSE(fx->isEmitting());  // the run is over, its particles still fly
    EXPECT_TRUE(fx->isPlaying());
    for (int i = 0; i < 20; ++i) Frame(1.0 / 30);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    // The effect catches no taps.
    EXPECT_TRUE(EventSystem::RaycastAllAt(Screen::CanvasToScreen({540, 960})).empty());
}

TEST_F(Particles, StopEndsAtOnceAndClearRemovesTheParticles) {
    ParticleSystem* fx = MakeEffect();
    fx->loop = true;
    fx->Play();
    for (int i = 0; i < 20; ++i) Frame(1.0 / 30);
    EXPECT_TRUE(fx->isPlaying());  // a loop keeps playing past its duration
    int flying = fx->particleCount();
    EXPECT_GT(flying, 30);  // a second burst came
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), flying);
    Frame();
    EXPECT_LE(fx->particleCount(), flying);
    fx->Play();
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
    // Hiding the effect clears it too.
    fx->Play();
    fx->gameObject()->SetActive(false);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(Particles, SameSeedSamePicture) {
    ParticleSystem* a = MakeEffect();
    ParticleSystem* b = MakeEffect();
    Random::InitState(7);
    float before = Random::value();
    Random::InitState(7);
    a->Play();
    b->Play();
    Frame();
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(Random::value(), before);  // the app's sequence is untouched
}

}  // namespace
