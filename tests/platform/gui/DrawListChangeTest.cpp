// The draw list tells a frame that differs from the last one: every kind of change a screen
// makes marks the frame changed, and the changed area covers both where the change was and
// where it is now. A frame with no change is the same frame.
#include <functional>
#include <memory>
#include <vector>

#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/ScrollRect.h"

using namespace Engine;
using namespace UI;

namespace {

// A small screen: a picture, a label, a video surface and a group around the label.
struct Scene {
    Image* image = nullptr;
    Text* label = nullptr;
    RawImage* video = nullptr;
    CanvasGroup* group = nullptr;
    TexturePtr picture = std::make_shared<Texture>(8, 8);
    TexturePtr frame = std::make_shared<Texture>(16, 9);
    TexturePtr other = std::make_shared<Texture>(8, 8);

    explicit Scene(GameObject* root) {
        picture->Fill(Color::red());
        frame->Fill(Color::blue());
        other->Fill(Color::green());
        image = Factory::CreateImage("Picture", root);
        Factory::Place(image->gameObject(), {0, 0}, {0, 0}, {300, 300}, {200, 200});
        image->SetSprite(Sprite(picture));
        GameObject* holder = Factory::CreateUIObject("Group", root);
        Factory::Place(holder, {0, 0}, {0, 0}, {540, 1200}, {800, 200});
        group = holder->AddComponent<CanvasGroup>();
        label = Factory::CreateText("Label", holder, "00:01", 60);
        Factory::Place(label->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        GameObject* surface = Factory::CreateUIObject("Video", root);
        Factory::Place(surface, {0, 0}, {0, 0}, {540, 700}, {320, 180});
        video = surface->AddComponent<RawImage>();
        video->SetTexture(frame);
    }
};

struct ChangeCase {
    const char* what;
    std::function<void(Scene&)> change;
    const char* changed;  // the object whose drawing the changed area must cover
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

const ChangeCase kChanges[] = {
    {"colour", [](Scene& s) { s.image->SetColor(Color(1, 1, 1, 0.5f)); }, "Picture"},
    {"alpha", [](Scene& s) { s.group->SetAlpha(0.4f); }, "Label"},
    {"text", [](Scene& s) { s.label->SetText("00:02"); }, "Label"},
    {"text colour", [](Scene& s) { s.label->SetColor(Color::white()); }, "Label"},
    {"font size", [](Scene& s) { s.label->SetFontSize(50); }, "Label"},
    {"move",
     [](Scene& s) {
         s.image->rectTransform()->SetAnchoredPosition({320, 300});
     },
     "Picture"},
    {"scale",
     [](Scene& s) {
         s.image->rectTransform()->SetLocalScale({1.15f, 1.15f, 1});
     },
     "Picture"},
    {"turn", [](Scene& s) { s.image->rectTransform()->SetLocalRotation(10); }, "Picture"},
    {"resize",
     [](Scene& s) {
         s.image->rectTransform()->SetSizeDelta({220, 200});
     },
     "Picture"},
    {"new video frame", [](Scene& s) { s.frame->Touch(); }, "Video"},
    {"other picture", [](Scene& s) { s.image->SetSprite(Sprite(s.other)); }, "Picture"},
    {"hidden", [](Scene& s) { s.image->gameObject()->SetActive(false); }, "Picture"},
    {"disabled", [](Scene& s) { s.image->SetEnabled(false); }, "Picture"},
    {"fill",
     [](Scene& s) {
         s.image->SetType(Image::Type::Filled);
         s.image->SetFillAmount(0.5f);
     },
     "Picture"},
};

class DrawListChange : public UIFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DrawListChange, MarksTheFrameChanged) {
    Scene scene(root);
    Frame();
    DrawList before = DrawList::BuildNew();
    ASSERT_TRUE(DrawList::BuildNew().SameAs(before));
    GetParam().change(scene);
    Frame();
    DrawList after = DrawList::BuildNew();
    EXPECT_FALSE(after.SameAs(before));
    Rect area;
    if (after.ChangedArea(before, area)) {
        // A partial redraw must cover what the changed object drew before and draws now.
        ASSERT_GT(area.width * area.height, 0);
        int covered = 0;
        for (const DrawList* list : {&before, &after}) {
            for (const DrawItem& item : list->items) {
                if (!item.source.Get() || item.source.Get()->name() != GetParam().changed) continue;
                Rect m = ItemBounds(*list, item);
                EXPECT_LE(area.x, m.x + 1e-3f);
                EXPECT_LE(area.y, m.y + 1e-3f);
                EXPECT_GE(area.x + area.width, m.x + m.width - 1e-3f);
                EXPECT_GE(area.y + area.height, m.y + m.height - 1e-3f);
                ++covered;
            }
        }
        EXPECT_GT(covered, 0);
    }
    // Drawn in parts, one of the parts holds each drawing of the changed object.
    std::vector<Rect> parts;
    if (after.ChangedAreas(before, parts)) {
        ASSERT_FALSE(parts.empty());
        for (const DrawList* list : {&before, &after}) {
            for (const DrawItem& item : list->items) {
                if (!item.source.Get() || item.source.Get()->name() != GetParam().changed) continue;
                Rect m = ItemBounds(*list, item);
                bool held = false;
                for (const Rect& p : parts)
                    held = held || (p.x <= m.x + 1e-3f && p.y <= m.y + 1e-3f &&
                                    p.x + p.width >= m.x + m.width - 1e-3f && p.y + p.height >= m.y + m.height - 1e-3f);
                EXPECT_TRUE(held) << "a part holds " << GetParam().changed;
            }
        }
    }
}
INSTANTIATE_TEST_SUITE_P(EachChange, DrawListChange, ::testing::ValuesIn(kChanges), NameFromWhat());

TEST_F(UIFixture, AFrameWithoutChangesIsTheSameFrame) {
    Scene scene(root);
    Frame();
    DrawList before = DrawList::BuildNew();
    // Frames pass, things are set to the values they already have.
    Frame();
    scene.label->SetText("00:01");
    scene.image->SetColor(scene.image->color());
    Frame();
    DrawList after = DrawList::BuildNew();
    EXPECT_TRUE(after.SameAs(before));
    Rect area{1, 1, 1, 1};
    ASSERT_TRUE(after.ChangedArea(before, area));
    EXPECT_EQ(area.width * area.height, 0);
}

TEST_F(UIFixture, ChangesFarApartAreRedrawnApart) {
    Scene scene(root);
    Frame();
    DrawList before = DrawList::BuildNew();
    // The picture near the bottom and the label near the top change in the same frame.
    scene.image->SetColor(Color(1, 1, 1, 0.5f));
    scene.label->SetText("00:02");
    Frame();
    DrawList after = DrawList::BuildNew();
    Rect one;
    std::vector<Rect> parts;
    ASSERT_TRUE(after.ChangedArea(before, one));
    ASSERT_TRUE(after.ChangedAreas(before, parts));
    ASSERT_EQ(parts.size(), 2u);
    float inParts = 0;
    for (const Rect& p : parts) inParts += p.width * p.height;
    EXPECT_LT(inParts, 0.6f * one.width * one.height) << "not all that lies between them";
    // Nothing changed, no part.
    ASSERT_TRUE(DrawList::BuildNew().ChangedAreas(after, parts));
    EXPECT_TRUE(parts.empty());
}

TEST_F(UIFixture, AStepOfAnAnimationIsAChange) {
    // A looping tween-like change, one step a frame: each step differs from the last.
    Scene scene(root);
    Frame();
    DrawList last = DrawList::BuildNew();
    for (int step = 1; step <= 5; ++step) {
        float s = 1 + 0.01f * static_cast<float>(step);
        scene.image->rectTransform()->SetLocalScale({s, s, 1});
        Frame();
        DrawList next = DrawList::BuildNew();
        EXPECT_FALSE(next.SameAs(last)) << "step " << step;
        last = std::move(next);
    }
}

TEST_F(UIFixture, ARowScrolledOutOfItsViewIsNotPopulated) {
    ScrollRect* scroll = Factory::CreateScrollView("List", root);
    Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 400});  // y 760..1160
    scroll->content()->SetSizeDelta({0, 3000});
    Image* seen = Factory::CreateImage("Seen", scroll->content()->gameObject());
    Factory::Place(seen->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});
    Image* gone = Factory::CreateImage("Gone", scroll->content()->gameObject());
    Factory::Place(gone->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -2000}, {200, 100});
    // A child of the scrolled-out row that reaches back into the view is still drawn.
    Image* reach = Factory::CreateImage("Reach", gone->gameObject());
    Factory::Place(reach->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1850}, {100, 100});
    Frame();
    auto drawn = [](const char* name) {
        for (auto& item : DrawList::BuildNew().items)
            if (item.source.Get() && item.source.Get()->name() == name) return true;
        return false;
    };
    EXPECT_TRUE(drawn("Seen"));
    EXPECT_FALSE(drawn("Gone"));
    EXPECT_TRUE(drawn("Reach"));
    // Scrolled into view, it is drawn again.
    scroll->content()->SetAnchoredPosition({0, 1900});
    Frame();
    EXPECT_TRUE(drawn("Gone"));
}

}  // namespace
