/*
 * Checks how anchors, pivot, offsets, rotation and scale turn into a place in the world, and how a
 * world position is solved back into layout values. Each test builds a small tree under the
 * fixture's root, sets values through Factory::Place or the setters, then reads a world rect,
 * corners or the solved local values. World y grows upward, and the root spans 1080 x 1920 from
 * (0, 0). The last test covers the step from canvas to window and has to put the static Screen
 * size back.
 */
#include <cmath>

#include "ParamName.h"
#include "UIFixture.h"

using namespace Engine;
using namespace UI;

namespace {

struct AnchorCase {
    const char* what;
    // Anchors are fractions of the parent, sizeDelta is added to the span between them, and
    // anchoredPosition shifts the pivot from its own point within that span.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;  // expected world rect inside a 400 x 200 parent whose lower-left is (100, 300)
};
// Failure messages name the case rather than dumping its bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.what; }

class AnchorMath : public UIFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorMath, WorldRectFollowsAnchors) {
    const AnchorCase& c = GetParam();
    GameObject* parent = Factory::CreateUIObject("Parent", root);
    // With anchors and pivot all at (0, 0), the anchored position is the parent's lower-left
    // corner itself, the (100, 300) that the table counts from.
    Factory::Place(parent, {0, 0}, {0, 0}, {100, 300}, {400, 200}, {0, 0});
    GameObject* child = Factory::CreateUIObject("Child", parent);
    RectTransform* rt = Factory::Place(child, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, c.world.x, 1e-3) << c.what;
    EXPECT_NEAR(r.y, c.world.y, 1e-3) << c.what;
    EXPECT_NEAR(r.width, c.world.width, 1e-3) << c.what;
    EXPECT_NEAR(r.height, c.world.height, 1e-3) << c.what;
    // The node the draw list and raycaster use agrees with the transform's own answer.
    UINode node = UITree::NodeOf(child);
    Rect nodeBounds = UITree::Bounds(node.Corners());
    EXPECT_NEAR(nodeBounds.x, r.x, 1e-3) << c.what;
    EXPECT_NEAR(nodeBounds.height, r.height, 1e-3) << c.what;
}

// Worked through for "stretch with insets": the anchors span the whole 400 x 200 parent, so the
// size is 400 - 20 by 200 - 40, or 380 x 160. The pivot starts at the parent's centre (300, 400)
// and moves 5 right to (305, 400). Half the size back from there gives the lower-left corner (115,
// 320).
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorMath,
    ::testing::Values(
        AnchorCase{
            "centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
        AnchorCase{
            "offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {280, 355, 100, 50}},
        AnchorCase{"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 40}, {110, 450, 50, 40}},
        AnchorCase{"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 20}, {420, 300, 80, 20}},
        AnchorCase{"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 300, 400, 200}},
        AnchorCase{"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {115, 320, 380, 160}},
        AnchorCase{"horizontal stretch at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 440, 400, 60}},
        AnchorCase{"partial anchors", {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, {10, 0}, {200, 400, 210, 100}}),
    NameFromWhat());

TEST_F(UIFixture, RotationAndScaleMoveTheCornersAboutThePivot) {
    GameObject* go = Factory::CreateUIObject("Box", root);
    RectTransform* rt = Factory::Place(go, {0, 0}, {0, 0}, {500, 500}, {100, 50}, {0, 0});
    rt->SetLocalRotation(90);
    // The uneven scale pins down the order: scaling comes first, so the doubled width ends up
    // vertical. Rotating first would put corner 3 at y 600 and corner 1 at x 400.
    rt->SetLocalScale({2, 1, 1});
    auto c = rt->GetWorldCorners();
    // Local (100, 0) scaled by 2 then rotated a quarter turn lands 200 above the pivot.
    EXPECT_NEAR(c[0].x, 500, 1e-3);
    EXPECT_NEAR(c[0].y, 500, 1e-3);
    EXPECT_NEAR(c[3].x, 500, 1e-3);
    EXPECT_NEAR(c[3].y, 700, 1e-3);
    EXPECT_NEAR(c[1].x, 450, 1e-3);
    EXPECT_NEAR(c[1].y, 500, 1e-3);
    // The turned box covers x 450 to 500 and y 500 to 700, so only the first point is inside.
    // Before the turn that point lay left of the box.
    EXPECT_TRUE(rt->ContainsWorldPoint({480, 600}));
    EXPECT_FALSE(rt->ContainsWorldPoint({520, 600}));
}

TEST_F(UIFixture, SettingWorldPositionSolvesTheAnchoredPosition) {
    GameObject* parent = Factory::CreateUIObject("Parent", root);
    RectTransform* prt = Factory::Place(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    prt->SetLocalScale({2, 2, 1});
    GameObject* child = Factory::CreateUIObject("Child", parent);
    RectTransform* rt = Factory::Place(child, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // The solved position has to undo the parent's scale: 260 and 240 world units from its corner
    // become 130 and 120 local ones.
    rt->SetPosition({600, 1000});
    EXPECT_NEAR(rt->position().x, 600, 1e-3);
    EXPECT_NEAR(rt->position().y, 1000, 1e-3);
    // Parent's lower-left corner is at (540 - 200, 960 - 200) in the world; scale 2.
    EXPECT_NEAR(rt->anchoredPosition().x, (600 - 340) / 2.0f, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, (1000 - 760) / 2.0f, 1e-3);
}

TEST_F(UIFixture, ReparentKeepsWorldPoseOrLocalLayout) {
    GameObject* a = Factory::CreateUIObject("A", root);
    Factory::Place(a, {0, 0}, {0, 0}, {100, 100}, {300, 300}, {0, 0});
    GameObject* b = Factory::CreateUIObject("B", root);
    RectTransform* brt = Factory::Place(b, {0, 0}, {0, 0}, {600, 900}, {300, 300}, {0, 0});
    brt->SetLocalRotation(30);
    // Equal x and y scales matter here. Under a rotated parent with uneven scales, keeping the
    // world pose would need a shear, which a rotation and a scale cannot express.
    brt->SetLocalScale({0.5f, 0.5f, 1});

    GameObject* keep = Factory::CreateUIObject("KeepWorld", a);
    RectTransform* k = Factory::Place(keep, {0, 0}, {0, 0}, {50, 60}, {40, 40});
    auto before = k->GetWorldCorners();
    k->SetParent(b, true);
    auto after = k->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(before[i].x, after[i].x, 1e-2);
        EXPECT_NEAR(before[i].y, after[i].y, 1e-2);
    }
    EXPECT_NEAR(k->localRotation(), -30, 1e-3);
    EXPECT_NEAR(k->localScale().x, 2, 1e-4);

    GameObject* local = Factory::CreateUIObject("KeepLocal", a);
    RectTransform* l = Factory::Place(local, {0, 0}, {0, 0}, {50, 60}, {40, 40});
    // Without keeping the pose, the local numbers stay as they were, so the box moves, turns and
    // shrinks with its new parent.
    l->SetParent(b, false);
    EXPECT_EQ(l->anchoredPosition(), Vector2(50, 60));
    EXPECT_EQ(l->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(l->gameObject()->parent(), b);
}

TEST_F(UIFixture, OffsetsAndSizeHelpersAgreeWithTheRect) {
    GameObject* go = Factory::CreateUIObject("Box", root);
    RectTransform* rt = Factory::Place(go, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.x, 10, 1e-3);
    EXPECT_NEAR(r.y, 20, 1e-3);
    EXPECT_NEAR(r.width, 1080 - 40, 1e-3);
    EXPECT_NEAR(r.height, 1920 - 60, 1e-3);
    // The anchors still span 1080, so a width of 500 takes a sizeDelta of -580 on that axis.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(rt->rect().width, 500, 1e-3);
}

TEST_F(UIFixture, ScreenMappingLetterboxesTheCanvas) {
    Screen::SetSize(1080, 1080);  // square window: the canvas is scaled to half and centred
    EXPECT_NEAR(Screen::scaleFactor(), 0.5625f, 1e-6);
    // The canvas is 1080 * 0.5625 = 607.5 wide on screen, leaving a bar of 236.25 on each side.
    // Screen y runs downward, so the canvas top at 1920 maps to 0.
    Vector2 s = Screen::CanvasToScreen({0, 1920});
    EXPECT_NEAR(s.x, (1080 - 607.5f) / 2, 1e-3);
    EXPECT_NEAR(s.y, 0, 1e-3);
    Vector2 back = Screen::ScreenToCanvas(Screen::CanvasToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    // The checks above are EXPECTs, which do not return early, so the size is restored even when
    // one fails.
    Screen::SetSize(1080, 1920);
}

}  // namespace
