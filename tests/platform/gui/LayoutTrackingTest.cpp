// The layout pass follows changes: each kind of change lays out again what it touches, with the
// same result as laying out everything, and a frame in which nothing changed lays out nothing.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Mask.h"
#include "platform/gui/ScrollRect.h"

using namespace Engine;
using namespace UI;

namespace {

// A list of 20 rows (100 high, in a 600 x 800 view) whose rows hold a cell and a label that
// their own group sizes, a hidden spare row, and a panel of two boxes outside the list.
struct ListTree {
    ScrollRect* scroll = nullptr;
    VerticalLayoutGroup* column = nullptr;
    std::vector<GameObject*> rows;
    std::vector<LayoutElement*> heights;
    std::vector<Text*> labels;
    GameObject* spare = nullptr;
    GameObject* panel = nullptr;

    explicit ListTree(GameObject* root) {
        scroll = Factory::CreateScrollView("List", root);
        Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 800});
        scroll->inertia = false;
        GameObject* content = scroll->content()->gameObject();
        column = content->AddComponent<VerticalLayoutGroup>();
        column->childControlWidth = true;
        column->childControlHeight = true;
        column->childForceExpandHeight = false;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i <= 20; ++i) {
            GameObject* row = Factory::CreateUIObject("Row" + std::to_string(i), content);
            Factory::Place(row, {0, 0}, {0, 0}, {0, 0}, {10, 10});
            auto* height = row->AddComponent<LayoutElement>();
            height->preferredHeight = 100;
            auto* inner = row->AddComponent<HorizontalLayoutGroup>();
            inner->childControlWidth = true;
            inner->childControlHeight = true;
            Factory::Place(Factory::CreateUIObject("Cell", row), {0, 0}, {0, 0}, {0, 0}, {10, 10});
            GameObject* label = Factory::CreateUIObject("Label", row);
            Factory::Place(label, {0, 0}, {0, 0}, {0, 0}, {10, 10});
            Text* text = label->AddComponent<Text>();
            text->SetText("row");
            text->SetFontSize(30);
            if (i == 20) {
                spare = row;
                row->SetActive(false);
                continue;
            }
            rows.push_back(row);
            heights.push_back(height);
            labels.push_back(text);
        }
        panel = Factory::CreateUIObject("Panel", root);
        Factory::Place(panel, {0, 0}, {0, 0}, {0, 1000}, {400, 400}, {0, 0});
        auto* stack = panel->AddComponent<VerticalLayoutGroup>();
        stack->childControlHeight = true;
        stack->childControlWidth = true;
        for (int i = 0; i < 2; ++i)
            Factory::Place(Factory::CreateUIObject("Box", panel), {0, 0}, {0, 0}, {0, 0}, {10, 10});
    }
};

// Every transform's layout values, by path; with the insides of rows that lie out of the view
// left out when asked (drawing leaves them for later).
using Shot = std::map<std::string, std::vector<float>>;

Shot Snapshot(GameObject* root, const ScrollRect* scroll, bool seenOnly) {
    Shot shot;
    Rect view = scroll->viewport()->WorldRect();
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        auto* rt = RectTransform::Of(go);
        if (rt) {
            Vector2 a = rt->anchorMin(), b = rt->anchorMax(), p = rt->anchoredPosition(), s = rt->sizeDelta();
            shot[go->Path()] = {a.x, a.y, b.x, b.y, p.x, p.y, s.x, s.y};
        }
        bool row = go->parent() == scroll->content()->gameObject();
        if (row && seenOnly && rt) {
            Rect r = rt->WorldRect();
            if (r.xMax() < view.xMin() || r.xMin() > view.xMax() || r.yMax() < view.yMin() || r.yMin() > view.yMax())
                return;
        }
        for (int i = 0; i < go->childCount(); ++i)
            if (go->GetChild(i)->activeSelf()) walk(go->GetChild(i));
    };
    walk(root);
    return shot;
}

struct Change {
    const char* what;
    std::function<void(ListTree&)> prepare;  // done and settled before the change
    std::function<void(ListTree&)> apply;
    // How the result is checked: after the driver's full pass, or after drawing alone (of the
    // rows in the view, or of every row when nothing clips them).
    enum class Check { Full, Drawn, DrawnInView } check = Check::Full;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class LayoutChanges : public UIFixture, public ::testing::WithParamInterface<Change> {
protected:
    // A frame as the app draws it: scroll views in LateUpdate, then the draw list.
    void DrawnFrame() {
        Frame();
        list.Build();
    }
    DrawList list;
};

TEST_P(LayoutChanges, LayOutWhatTheyTouchAsAFullLayoutWould) {
    const Change& c = GetParam();
    ListTree tree(root);
    for (int i = 0; i < 3; ++i) DrawnFrame();
    if (c.prepare) {
        c.prepare(tree);
        for (int i = 0; i < 3; ++i) DrawnFrame();
    }
    // What the change is seen to move: the rows in view, or (with no clip) every row.
    const bool seenRows = c.check != Change::Check::Drawn;
    Shot before = Snapshot(root, tree.scroll, seenRows);
    const uint64_t laidOut = LayoutRebuilder::laidOutCount();

    c.apply(tree);
    DrawnFrame();
    if (c.check == Change::Check::Full) Canvas::ForceUpdateCanvases();
    EXPECT_GT(LayoutRebuilder::laidOutCount(), laidOut) << "the change was laid out";
    const bool inView = c.check == Change::Check::DrawnInView;
    Shot tracked = Snapshot(root, tree.scroll, inView);

    // What laying out everything, every time, gives.
    LayoutRebuilder::Rebuild(root);
    LayoutRebuilder::Rebuild(root);
    Shot full = Snapshot(root, tree.scroll, inView);
    EXPECT_NE(Snapshot(root, tree.scroll, seenRows), before) << "the change moves something";
    for (auto& [path, values] : full) {
        auto it = tracked.find(path);
        ASSERT_NE(it, tracked.end()) << path;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(it->second[i], values[i], 1e-3) << path << " [" << i << "]";
    }
}

void ScrollToMiddle(ListTree& t) { t.scroll->SetVerticalNormalizedPosition(0.5f); }

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutChanges,
    ::testing::Values(
        Change{"a row's preferred height", nullptr, [](ListTree& t) { t.heights[1]->preferredHeight = 150; }},
        Change{"the view's width", nullptr,
               [](ListTree& t) {
                   RectTransform::Of(t.scroll->gameObject())->SetSizeDelta({500, 800});
               }},
        Change{"a panel's size", nullptr,
               [](ListTree& t) {
                   RectTransform::Of(t.panel)->SetSizeDelta({300, 500});
               }},
        Change{"a label's text", nullptr, [](ListTree& t) { t.labels[2]->SetText("a much longer label"); }},
        Change{"a label's font size", nullptr, [](ListTree& t) { t.labels[3]->SetFontSize(60); }},
        Change{"a row added", nullptr,
               [](ListTree& t) {
                   GameObject* row = Factory::CreateUIObject("Added", t.scroll->content()->gameObject());
                   Factory::Place(row, {0, 0}, {0, 0}, {0, 0}, {10, 10});
                   row->AddComponent<LayoutElement>()->preferredHeight = 100;
                   row->SetAsFirstSibling();
               }},
        Change{"a row removed", nullptr, [](ListTree& t) { Destroy(t.rows[0]); }},
        Change{"a box added to the panel", nullptr,
               [](ListTree& t) {
                   Factory::Place(Factory::CreateUIObject("Box", t.panel), {0, 0}, {0, 0}, {0, 0}, {10, 10});
               }},
        Change{"a row hidden", nullptr, [](ListTree& t) { t.rows[1]->SetActive(false); }},
        Change{"a hidden row shown", nullptr, [](ListTree& t) { t.spare->SetActive(true); }},
        Change{"a row moved to the front", nullptr, [](ListTree& t) { t.rows[5]->SetAsFirstSibling(); }},
        Change{"a row moved to another parent", nullptr, [](ListTree& t) { t.rows[1]->SetParent(t.panel); }},
        Change{"the column's spacing", nullptr, [](ListTree& t) { t.column->spacing = 12; }},
        Change{"a row's height turned off", nullptr, [](ListTree& t) { t.heights[0]->SetEnabled(false); }},
        // Rows out of view are placed but left stale inside; scrolling brings them in.
        Change{"a scroll to rows left stale",
               [](ListTree& t) {
                   RectTransform::Of(t.scroll->gameObject())->SetSizeDelta({500, 800});
               },
               ScrollToMiddle, Change::Check::DrawnInView},
        Change{"the view's clip turned off",
               [](ListTree& t) {
                   RectTransform::Of(t.scroll->gameObject())->SetSizeDelta({500, 800});
               },
               [](ListTree& t) { t.scroll->viewport()->gameObject()->GetComponent<Mask>()->SetEnabled(false); },
               Change::Check::Drawn}),
    NameFromWhat());

TEST_F(UIFixture, AnUnchangedFrameLaysOutNothing) {
    ListTree tree(root);
    DrawList list;
    // Every pass there is: scroll views, drawing, the driver's full pass (which also lays out
    // the rows drawing left for later) and a hit test.
    auto frame = [&] {
        Frame();
        list.Build();
        Canvas::ForceUpdateCanvases();
        EventSystem::RaycastAllAt(Screen::CanvasToScreen({540, 960}));
    };
    for (int i = 0; i < 3; ++i) frame();
    const uint64_t settled = LayoutRebuilder::laidOutCount();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(LayoutRebuilder::laidOutCount(), settled);

    // A change in the panel lays out the panel (twice: the second pass finds it settled), not
    // the list.
    RectTransform::Of(tree.panel)->SetSizeDelta({300, 500});
    frame();
    EXPECT_EQ(LayoutRebuilder::laidOutCount() - settled, 6u) << "the panel and its two boxes";
    frame();
    EXPECT_EQ(LayoutRebuilder::laidOutCount() - settled, 6u);
}

// The button's answer to "can I be pressed?" is kept, and each of its inputs changes it.
struct PressCase {
    const char* what;
    std::function<void(struct PressTree&)> prepare;
    std::function<void(struct PressTree&)> apply;
    bool pressable;
};

struct PressTree {
    GameObject* outer = nullptr;
    GameObject* inner = nullptr;
    GameObject* locked = nullptr;
    CanvasGroup* outerGroup = nullptr;
    CanvasGroup* innerGroup = nullptr;
    Button* button = nullptr;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }

class PressableCache : public UIFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressableCache, FollowsEachInput) {
    const PressCase& c = GetParam();
    PressTree t;
    t.outer = Factory::CreateUIObject("Outer", root);
    t.outerGroup = t.outer->AddComponent<CanvasGroup>();
    t.inner = Factory::CreateUIObject("Inner", t.outer);
    t.innerGroup = t.inner->AddComponent<CanvasGroup>();
    t.locked = Factory::CreateUIObject("Locked", root);
    t.locked->AddComponent<CanvasGroup>()->SetInteractable(false);
    GameObject* go = Factory::CreateUIObject("Button", t.inner);
    go->AddComponent<Image>();
    t.button = go->AddComponent<Button>();
    if (c.prepare) c.prepare(t);
    Frame();
    bool before = t.button->IsInteractable();
    c.apply(t);
    EXPECT_EQ(t.button->IsInteractable(), c.pressable);
    EXPECT_NE(before, c.pressable) << "the case changes the answer";
    Frame();
    Color tint = t.button->targetGraphic()->tint();
    EXPECT_EQ(tint, c.pressable ? t.button->colors.normalColor : t.button->colors.disabledColor) << "the tint follows";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PressableCache,
    ::testing::Values(
        PressCase{"its own flag", nullptr, [](PressTree& t) { t.button->SetInteractable(false); }, false},
        PressCase{"the group around it", nullptr, [](PressTree& t) { t.innerGroup->SetInteractable(false); }, false},
        PressCase{"a group further up", nullptr, [](PressTree& t) { t.outerGroup->SetInteractable(false); }, false},
        PressCase{"a group ignoring those above", [](PressTree& t) { t.outerGroup->SetInteractable(false); },
                  [](PressTree& t) { t.innerGroup->SetIgnoreParentGroups(true); }, true},
        PressCase{"a locking group turned off", [](PressTree& t) { t.outerGroup->SetInteractable(false); },
                  [](PressTree& t) { t.outerGroup->SetEnabled(false); }, true},
        PressCase{"a locking group destroyed", [](PressTree& t) { t.outerGroup->SetInteractable(false); },
                  [](PressTree& t) { Destroy(t.outerGroup); }, true},
        PressCase{"a locking group added", nullptr,
                  [](PressTree& t) {
                      GameObject* wrap = Factory::CreateUIObject("Wrap", t.inner);
                      t.button->gameObject()->SetParent(wrap);
                      wrap->AddComponent<CanvasGroup>()->SetInteractable(false);
                  },
                  false},
        PressCase{"moved under a locked panel", nullptr,
                  [](PressTree& t) { t.button->gameObject()->SetParent(t.locked); }, false},
        PressCase{"moved out of a locked panel", [](PressTree& t) { t.button->gameObject()->SetParent(t.locked); },
                  [](PressTree& t) { t.button->gameObject()->SetParent(t.inner); }, true},
        PressCase{"its panel moved under a locked one", nullptr, [](PressTree& t) { t.inner->SetParent(t.locked); },
                  false}),
    NameFromWhat());

}  // namespace
