/*
 * Builds small UI scenes and measures what they would draw: VerticesOf picks one object's
 * triangles out of a fresh DrawList, and the tests compare their area, bounds or colour with
 * worked-out numbers. The image and aspect ratio tests are tables that keep the expected result
 * beside the input. The particle tests step the fixture's manual clock by hand, so the age of a
 * burst is known at each check. A scene change must come before the BuildNew call that should show
 * it.
 */
#include <cmath>

#include "ParamName.h"
#include "UIFixture.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ParticleSystem.h"

using namespace Engine;
using namespace UI;

namespace {

// The triangles one object put into the draw list.
std::vector<UIVertex> VerticesOf(const DrawList& list, const GameObject* go) {
    // All objects share one vertex array, and an item marks its run with firstVertex and
    // vertexCount. The runs are copied out, so the result outlives a temporary list.
    std::vector<UIVertex> out;
    for (auto& item : list.items)
        if (item.source.Get() == go)
            out.insert(out.end(), list.vertices.begin() + item.firstVertex,
                       list.vertices.begin() + item.firstVertex + item.vertexCount);
    return out;
}

// Half the absolute cross product per triangle, so winding does not matter, but overlapping
// triangles count twice. Writing i + 2 < size rather than i < size - 2 keeps an empty vector from
// wrapping round.
float Area(const std::vector<UIVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Needs at least one vertex, because front() seeds the minimum and maximum.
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
    Rect covered;  // expected bounds of the drawn part of a 400 x 400 image at (100, 100)
};

class ImageFill : public UIFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledPart) {
    const FillCase& c = GetParam();
    Image* image = Factory::CreateImage("Bar", root);
    // With {0, 0} as the last argument the position is the lower-left corner, which puts the
    // image's corner at (100, 100).
    Factory::Place(image->gameObject(), {0, 0}, {0, 0}, {100, 100}, {400, 400}, {0, 0});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    auto v = VerticesOf(DrawList::BuildNew(), image->gameObject());
    // An empty image has no vertices, so the test must return before BoundsOf reads the first one.
    if (c.amount <= 0) {
        EXPECT_TRUE(v.empty());
        return;
    }
    // The area tells apart shapes that share their bounds: RadialEighth and RadialQuarter both
    // span 200 x 200, but cover 20000 and 40000.
    EXPECT_NEAR(Area(v), 400 * 400 * c.amount, 1.0f);
    Rect b = BoundsOf(v);
    EXPECT_NEAR(b.x, c.covered.x, 0.01f);
    EXPECT_NEAR(b.y, c.covered.y, 0.01f);
    EXPECT_NEAR(b.width, c.covered.width, 0.01f);
    EXPECT_NEAR(b.height, c.covered.height, 0.01f);
}

// A fill from the far side moves the origin as well: 0.3 of 400 is 120, so HorizontalFromRight
// starts at 100 + 400 - 120 = 380. Five eighths clockwise from the top covers the right half and
// the wedge down to the bottom-left corner, so its bounds are already the full square and only the
// area, 100000, shows the missing part.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, 0.3f, {100, 100, 120, 400}},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, 0.3f, {380, 100, 120, 400}},
        FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, 0.75f, {100, 100, 400, 300}},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, 0.25f, {100, 400, 400, 100}},
        FillCase{"EmptyDrawsNothing", Image::FillMethod::Vertical, 0, 0, {}},
        // Radial sweeps start at the bottom and run clockwise: an eighth is the triangle
        // from the centre down to the bottom-left corner.
        FillCase{"RadialEighth", Image::FillMethod::Radial360, 0, 0.125f, {100, 100, 200, 200}},
        FillCase{"RadialQuarter", Image::FillMethod::Radial360, 0, 0.25f, {100, 100, 200, 200}},
        FillCase{"RadialHalf", Image::FillMethod::Radial360, 0, 0.5f, {100, 100, 200, 400}},
        FillCase{"RadialFiveEighthsFromTop", Image::FillMethod::Radial360, 2, 0.625f, {100, 100, 400, 400}},
        FillCase{"RadialFull", Image::FillMethod::Radial360, 0, 1, {100, 100, 400, 400}}),
    NameFromWhat());

TEST_F(UIFixture, PreserveAspectLetterboxesTheSprite) {
    auto texture = std::make_shared<Texture>(200, 100);
    Image* image = Factory::CreateImage("Photo", root);
    Factory::Place(image->gameObject(), {0, 0}, {0, 0}, {100, 100}, {400, 400}, {0, 0});
    image->SetSprite(Sprite(texture));
    // Measured before the flag is set, to show that the sprite's own 2:1 shape is ignored by
    // default.
    Rect stretched = BoundsOf(VerticesOf(DrawList::BuildNew(), image->gameObject()));
    EXPECT_NEAR(stretched.height, 400, 1e-3);
    image->SetPreserveAspect(true);
    Rect kept = BoundsOf(VerticesOf(DrawList::BuildNew(), image->gameObject()));
    EXPECT_NEAR(kept.width, 400, 1e-3);
    EXPECT_NEAR(kept.height, 200, 1e-3);
    // The spare height is split evenly: 100 + (400 - 200) / 2 = 200.
    EXPECT_NEAR(kept.y, 200, 1e-3);  // centred
    // A tall rectangle keeps the full height instead.
    image->GetComponent<RectTransform>()->SetSizeDelta({100, 400});
    // At 100 x 400 the width is still the limit for a 2:1 sprite, so the height becomes 100 / 2 =
    // 50.
    kept = BoundsOf(VerticesOf(DrawList::BuildNew(), image->gameObject()));
    EXPECT_NEAR(kept.width, 100, 1e-3);
    EXPECT_NEAR(kept.height, 50, 1e-3);
}

struct FitterCase {
    const char* what;
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Vector2 size;  // expected, inside a 600 x 300 parent, starting from 100 x 100
};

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
    // The fitter's settings are plain field writes, so the layout pass is run by hand; no frame
    // ticks before the sizes are read.
    LayoutRebuilder::Rebuild(parent);
    EXPECT_NEAR(rt->rect().width, c.size.x, 1e-3);
    EXPECT_NEAR(rt->rect().height, c.size.y, 1e-3);
}

// The ratio is width over height. In the 600 x 300 parent a ratio of 4 at full height would need a
// width of 1200, so the width limits it and gives 600 x 150. Ratio 1 fits at 300 x 300, while
// enveloping takes the larger side, 600 x 600, and overflows the height.
INSTANTIATE_TEST_SUITE_P(
    Table, AspectFitter,
    ::testing::Values(FitterCase{"WidthControlsHeight", AspectRatioFitter::AspectMode::WidthControlsHeight, 2, {100, 50}},
                      FitterCase{"HeightControlsWidth", AspectRatioFitter::AspectMode::HeightControlsWidth, 0.5f, {50, 100}},
                      FitterCase{"FitInParentWide", AspectRatioFitter::AspectMode::FitInParent, 4, {600, 150}},
                      FitterCase{"FitInParentTall", AspectRatioFitter::AspectMode::FitInParent, 1, {300, 300}},
                      FitterCase{"EnvelopeParent", AspectRatioFitter::AspectMode::EnvelopeParent, 1, {600, 600}}),
    NameFromWhat());

class Particles : public UIFixture {
protected:
    // Equal minimum and maximum lifetimes make each particle live exactly one second, so the tests
    // can work out when the effect empties. Starting it is left to the test.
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
    // This reaches the end of the 0.5 s duration with the particles halfway through their one
    // second, hence an alpha strictly between 0 and 1 below.
    for (int i = 0; i < 15; ++i) Frame(1.0 / 30);  // 0.5 s
    // The particles spread out from the centre and are drawn as quads that fade.
    DrawList list = DrawList::BuildNew();
    auto v = VerticesOf(list, fx->gameObject());
    // Two triangles, six vertices, for each of the 30 particles. It is an ASSERT because BoundsOf
    // and front() need vertices.
    ASSERT_EQ(v.size(), 30u * 6);
    Rect spread = BoundsOf(v);
    EXPECT_GT(spread.width, 100);
    EXPECT_LT(v.front().color.a, 1.0f);
    EXPECT_GT(v.front().color.a, 0.0f);
    ASSERT_FALSE(list.items.empty());
    EXPECT_FALSE(fx->isEmitting());  // the run is over, its particles still fly
    EXPECT_TRUE(fx->isPlaying());
    // Now 35 frames, about 1.17 s, have passed, which is beyond the one second lifetime.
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
    // About 0.67 s: the second burst is due at 0.5 s, while the first still has time to live, so
    // the two overlap.
    for (int i = 0; i < 20; ++i) Frame(1.0 / 30);
    EXPECT_TRUE(fx->isPlaying());  // a loop keeps playing past its duration
    int flying = fx->particleCount();
    EXPECT_GT(flying, 30);  // a second burst came
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), flying);
    // After a plain Stop the particles may only age and die; a higher count would mean that
    // emission went on.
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
    // The first draw after seeding is kept as the reference, then the same seed rewinds the
    // sequence. If playing the effects drew from Random, the last check would see a later number.
    Random::InitState(7);
    float before = Random::value();
    Random::InitState(7);
    a->Play();
    b->Play();
    Frame();
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // Compared without a tolerance: both effects take the same single step, so equal seeds must
    // give identical positions.
    for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(Random::value(), before);  // the app's sequence is untouched
}

}  // namespace
