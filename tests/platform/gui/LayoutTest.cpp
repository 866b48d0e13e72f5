#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"

using namespace Engine;
using namespace UI;

namespace {

struct SlotCase {
    const char* what;
    float spacing;
    RectOffset padding;
    TextAnchor alignment;
    std::vector<float> expectedTops;  // distance of each child's top edge below the group's top
};
// Failure messages name the case rather than dumping its bytes.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.what; }

class VerticalSlots : public UIFixture, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(VerticalSlots, ChildrenSitAtTheirSlots) {
    const SlotCase& c = GetParam();
    GameObject* group = Factory::CreateUIObject("List", root);
    RectTransform* grt = Factory::Place(group, {0, 0}, {0, 0}, {100, 100}, {400, 1000}, {0, 0});
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->spacing = c.spacing;
    layout->padding = c.padding;
    layout->childAlignment = c.alignment;
    layout->childForceExpandHeight = false;
    layout->childForceExpandWidth = false;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        GameObject* item = Factory::CreateUIObject("Item" + std::to_string(i), group);
        items.push_back(Factory::Place(item, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}));
    }
    LayoutRebuilder::Rebuild(group);
    float groupTop = grt->WorldRect().yMax();
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_NEAR(groupTop - items[i]->WorldRect().yMax(), c.expectedTops[i], 1e-3) << c.what << " item " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, VerticalSlots,
    ::testing::Values(SlotCase{"plain", 0, {}, TextAnchor::UpperLeft, {0, 100, 200}},
                      SlotCase{"spacing and padding", 10, {0, 0, 5, 0}, TextAnchor::UpperLeft, {5, 115, 225}},
                      SlotCase{"negative spacing overlaps", -20, {0, 0, 10, 0}, TextAnchor::UpperLeft, {10, 90, 170}},
                      SlotCase{
                          "middle alignment centres the block", -50, {}, TextAnchor::MiddleCenter, {400, 450, 500}},
                      SlotCase{"lower alignment", 0, {0, 0, 0, 30}, TextAnchor::LowerLeft, {670, 770, 870}}),
    NameFromWhat());

TEST_F(UIFixture, HorizontalGroupAlignsAndControlsSizes) {
    GameObject* group = Factory::CreateUIObject("Row", root);
    RectTransform* grt = Factory::Place(group, {0, 0}, {0, 0}, {0, 0}, {600, 100}, {0, 0});
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    layout->spacing = 0;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Factory::Place(Factory::CreateUIObject("C", group), {0, 0}, {0, 0}, {0, 0}, {10, 10}));
    LayoutRebuilder::Rebuild(group);
    for (int i = 0; i < 3; ++i) {
        Rect r = items[i]->WorldRect();
        EXPECT_NEAR(r.width, 200, 1e-3);
        EXPECT_NEAR(r.height, 100, 1e-3);
        EXPECT_NEAR(r.x, grt->WorldRect().x + 200 * i, 1e-3);
    }
}

TEST_F(UIFixture, ContentSizeFitterGrowsWithItsChildren) {
    GameObject* content = Factory::CreateUIObject("Content", root);
    RectTransform* crt = Factory::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        Factory::Place(Factory::CreateUIObject("Row", content), {0, 0}, {0, 0}, {0, 0}, {100, 50});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(crt->rect().height, 4 * 50 + 3 * 10, 1e-3);
}

}  // namespace
