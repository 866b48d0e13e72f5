#include <algorithm>

#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/ScrollRect.h"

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

// A list of 20 rows in a 600 x 800 view, each row (100 high) holding a cell its own group
// sizes. Drawing lays out the insides of the rows in view only; every row still gets its
// place, and a row scrolled into view is laid out by the next frame that draws it.
TEST_F(UIFixture, DrawingLaysOutOnlyTheRowsInView) {
    ScrollRect* scroll = Factory::CreateScrollView("List", root);
    Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 800});
    scroll->inertia = false;
    GameObject* content = scroll->content()->gameObject();
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows, cells;
    for (int i = 0; i < 20; ++i) {
        GameObject* row = Factory::CreateUIObject("Row", content);
        rows.push_back(Factory::Place(row, {0, 0}, {0, 0}, {0, 0}, {600, 100}));
        auto* inner = row->AddComponent<HorizontalLayoutGroup>();
        inner->childControlWidth = true;
        inner->childControlHeight = true;
        inner->childForceExpandWidth = true;
        cells.push_back(Factory::Place(Factory::CreateUIObject("Cell", row), {0, 0}, {0, 0}, {0, 0}, {10, 10}));
    }
    DrawList list;
    list.Build();
    EXPECT_NEAR(scroll->content()->rect().height, 2000, 1e-3) << "the content spans every row";
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(rows[i]->anchoredPosition().y, -100.0f * i - 50, 1e-3) << i;
    // Rows 0 to 7 are in view (800 / 100); row 8 on is not.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(cells[i]->rect().width, 600, 1e-3) << "row " << i << " is in view";
    for (int i = 9; i < 20; ++i) EXPECT_NEAR(cells[i]->rect().width, 10, 1e-3) << "row " << i << " is out of view";

    scroll->SetVerticalNormalizedPosition(0);  // the end of the list
    Frame();
    list.Build();
    for (int i = 12; i < 20; ++i) EXPECT_NEAR(cells[i]->rect().width, 600, 1e-3) << "row " << i << " scrolled in";

    // Drawing leaves out rows far out of view whole, even a text that could run over its row;
    // a row just beside the view still draws such a text.
    std::vector<Text*> labels;
    for (RectTransform* cell : cells) {
        Text* label = cell->gameObject()->AddComponent<Text>();
        label->SetText("row");
        label->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
        labels.push_back(label);
    }
    list.Build();
    auto drawn = [&](int i) {
        return std::any_of(list.items.begin(), list.items.end(),
                           [&](const DrawItem& item) { return item.source == labels[i]->gameObject(); });
    };
    for (int i = 12; i < 20; ++i) EXPECT_TRUE(drawn(i)) << "row " << i << " is in view";
    EXPECT_TRUE(drawn(11)) << "a row beside the view";
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(drawn(i)) << "row " << i << " is far out of view";

    // The full pass (what the flows' driver and the hit tests use) lays out every row.
    cells[0]->SetSizeDelta({10, 10});
    cells[5]->SetSizeDelta({10, 10});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(cells[0]->rect().width, 600, 1e-3);
    EXPECT_NEAR(cells[5]->rect().width, 600, 1e-3);
}

}  // namespace
