// Path tweens through points, and colour tweens of graphics.
#include "TweenFixture.h"
#include "platform/gui/RawImage.h"

using namespace Engine;
using namespace TweenTest;
using Tween::Ease;
using Tween::LoopType;
using Tween::PathType;

namespace {

// These tests run in steps of 0.25 s, which a float holds exactly, so a tween's end falls right on
// a frame.
class PathTest : public TweenFixture {};

// Compares each axis on its own, so the tolerance is per component and not a distance. A failure
// is reported with the lines of this helper, not those of the calling test.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The path is 400 long and takes 2 s, so the pivot covers 200 units a second whatever the run.
// After 1.75 s it has gone 350: the whole first run and 50 of the second. Equal time per point
// would already put it at (300, 0) after 1 s.
TEST_F(PathTest, ALinearPathSpreadsItsDurationByDistance) {
    auto* rt = MakeRect("rt");
    int completes = 0;
    // Runs of 300 and 100: after half the time the pivot is 200 along, still on the first run.
    Tween::AnchorPath(rt, {{300, 0}, {300, 100}}, 2).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(2, 0.25);
    ExpectNear(rt->anchoredPosition(), {100, 0}, 1e-3f);
    Frames(2, 0.25);
    ExpectNear(rt->anchoredPosition(), {200, 0}, 1e-3f);
    Frames(3, 0.25);
    ExpectNear(rt->anchoredPosition(), {300, 50}, 1e-3f);
    Frame(0.25);
    // The last frame must land on the end point itself, so this comparison has no tolerance.
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{300, 100}));
    EXPECT_EQ(completes, 1);
}

// The delay uses 0.5 s of the 1 s that pass, which leaves the path half done. From (-100, 0) to
// (100, 0) that is x = 0; a start taken when the tween was made would give 50.
TEST_F(PathTest, APathStartsFromWhereThePivotIsWhenItStarts) {
    auto* rt = MakeRect("rt");
    Tween::AnchorPath(rt, {{100, 0}}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    rt->SetAnchoredPosition({-100, 0});  // moved after the tween was made, before it starts
    Frames(4, 0.25);
    ExpectNear(rt->anchoredPosition(), {0, 0}, 1e-3f);
}

// The straight run from (0, 0) to (100, 100) has y equal to x, so y minus x shows how far the
// curve lies above it.
TEST_F(PathTest, ACatmullRomPathPassesThroughItsPointsOnACurve) {
    auto* rt = MakeRect("rt");
    Tween::AnchorPath(rt, {{100, 100}, {200, 0}}, 2, PathType::CatmullRom).SetEase(Ease::Linear);
    Frames(2, 0.25);
    // A quarter of the way the curve bulges above the straight run to the middle point.
    Vector2 quarter = rt->anchoredPosition();
    EXPECT_GT(quarter.y - quarter.x, 5.0f);
    Frames(2, 0.25);
    // The arch is symmetric, so half its length is at its middle point.
    ExpectNear(rt->anchoredPosition(), {100, 100}, 0.5f);
    Frames(4, 0.25);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{200, 0}));
}

// The path is 200 long and each loop takes 1 s. At 1.5 s the second loop is half done, 100 from
// either end, which is the corner. A yoyo with an even number of loops ends at the start, and the
// tween is then gone.
TEST_F(PathTest, AYoyoPathComesBackToItsStart) {
    auto* rt = MakeRect("rt");
    Tween::AnchorPath(rt, {{100, 0}, {100, 100}}, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(6, 0.25);  // half way back
    ExpectNear(rt->anchoredPosition(), {100, 0}, 1e-3f);
    Frames(2, 0.25);
    ExpectNear(rt->anchoredPosition(), {0, 0}, 1e-3f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// The points are compared with position(), not anchoredPosition(). The parent stands at 500 so
// that the two differ, and a path that wrote its points as anchored positions would miss the end.
TEST_F(PathTest, APathInCanvasUnitsMovesTheWorldPosition) {
    auto* parent = MakeRect("parent");
    parent->SetAnchoredPosition({500, 0});
    auto* rt = MakeRect("rt", parent->gameObject());
    Tween::Path(rt, {{600, 0}, {600, 200}}, 1).SetEase(Ease::Linear);
    Vector2 start = Vector2(rt->position());
    Frames(4, 0.25);
    ExpectNear(Vector2(rt->position()), {600, 200}, 1e-3f);
    // Guards against a pass without motion, in case the object had stood at the end point from the
    // beginning.
    EXPECT_NE(Vector2(rt->position()), start);
}

// One kind of graphic: make adds the component to the given object and returns it as the base
// type, so a single test body serves all the kinds.
struct GraphicCase {
    const char* name;
    std::function<UI::Graphic*(UI::RectTransform*)> make;
};

class ColorTest : public TweenFixture, public ::testing::WithParamInterface<GraphicCase> {};

// The colour is set first so that the start is known. Halfway from 1 to 0.5 is 0.75, and blue goes
// from 1 to 1 and must not move.
TEST_P(ColorTest, TweensEveryChannelAndKeepsThemInRange) {
    auto* graphic = GetParam().make(MakeRect("rt"));
    graphic->SetColor({1, 1, 1, 1});
    Tween::ColorTo(graphic, {0, 0.5f, 1, 0.5f}, 1).SetEase(Ease::Linear);
    Frames(2, 0.25);
    EXPECT_NEAR(graphic->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(graphic->color().g, 0.75f, 1e-5f);
    EXPECT_NEAR(graphic->color().b, 1.0f, 1e-5f);
    EXPECT_NEAR(graphic->color().a, 0.75f, 1e-5f);
    Frames(2, 0.25);
    EXPECT_EQ(graphic->color(), (Color{0, 0.5f, 1, 0.5f}));

    // An ease that overshoots would leave the range; each channel stops at its edge.
    Tween::ColorTo(graphic, {1, 1, 0, 1}, 1).SetEase(Ease::OutBack);
    // Red, green and alpha head for 1 and would pass above it, while blue heads for 0 and would
    // pass below, so both edges are tried. The fourth frame ends the tween, and clamping must not
    // keep it from the exact end colour.
    for (int i = 0; i < 4; ++i) {
        Frame(0.25);
        Color c = graphic->color();
        for (float channel : {c.r, c.g, c.b, c.a}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
    }
    EXPECT_EQ(graphic->color(), (Color{1, 1, 0, 1}));
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Graphics, ColorTest,
                         ::testing::Values(GraphicCase{"Image",
                                                       [](UI::RectTransform* rt) -> UI::Graphic* {
                                                           return rt->gameObject()->AddComponent<UI::Image>();
                                                       }},
                                           GraphicCase{"Text",
                                                       [](UI::RectTransform* rt) -> UI::Graphic* {
                                                           return rt->gameObject()->AddComponent<UI::Text>();
                                                       }},
                                           GraphicCase{"RawImage",
                                                       [](UI::RectTransform* rt) -> UI::Graphic* {
                                                           return rt->gameObject()->AddComponent<UI::RawImage>();
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
