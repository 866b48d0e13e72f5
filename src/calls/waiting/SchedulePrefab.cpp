/*
 * Lays out in code the panel where a delay is picked, and connects it to the ScheduleCaller that
 * runs it. Build stacks backdrop, card, captions, highlight strip and the two scroll columns, then
 * stores the columns, their contents and the two buttons in the component it returns. The columns
 * leave here without rows: the component is given a row template and the row height instead. The
 * same height constant sizes rows, highlight and columns, which is what keeps them aligned.
 */
#include "calls/waiting/SchedulePrefab.h"

#include <string>

#include "calls/waiting/ItemMinute.h"
#include "calls/waiting/ScheduleCaller.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/PrefabKit.h"

namespace SchedulePrefab {
namespace {

using namespace PrefabKit;
using Engine::Color;
using Engine::GameObject;

// One value for the row, the highlight strip and a third of the visible column. Changing it in
// only one of these places would move the centre row off its highlight.
constexpr float kItemHeight = 120;
constexpr float kColumnWidth = 260;

// One entry: a clear strip that the centre raycast hits, and its label.
const Engine::Prefab& ItemTemplate() {
    // Static, so the address that Build stores in tfItemTime stays valid after the call, and one
    // template serves every panel.
    static const Engine::Prefab item{"ItemMinute", [](GameObject* parent) {
                                         GameObject* go = UI::Factory::CreateUIObject("ItemMinute", parent);
                                         UI::Factory::Place(go, {0, 1}, {1, 1}, {0, 0}, {0, kItemHeight}, {0.5f, 1});
                                         go->AddComponent<UI::Image>()->SetColor(Color(1, 1, 1, 0));
                                         UI::Text* label = UI::Factory::CreateText("tmpTime", go, "00", 72);
                                         UI::Factory::Stretch(label->gameObject());
                                         label->SetAlignment(UI::TextAnchor::MiddleCenter);
                                         label->SetFontStyle(UI::Text::FontStyle::Bold);
                                         label->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
                                         // Kept out of the raycast, so that a hit lands on the
                                         // strip, which carries ItemMinute, and not on its text.
                                         label->SetRaycastTarget(false);
                                         go->AddComponent<ItemMinute>()->tmpTime = label;
                                         return go;
                                     }};
    return item;
}

UI::ScrollRect* Column(const std::string& name, const std::string& contentName, GameObject* card, float x) {
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView(name, card, true);
    // Three rows high, 360 units centred on y 450: the view spans 270 to 630 and its middle row
    // 390 to 510, the same band as the highlight.
    UI::Factory::Place(scroll->gameObject(), {0, 0}, {0, 0}, {x, 450}, {kColumnWidth, kItemHeight * 3});
    scroll->content()->gameObject()->SetName(contentName);
    return scroll;
}

}  // namespace

ScheduleCaller* Build(GameObject* parent) {
    UI::Image* backdrop = UI::Factory::CreateImage("scheduleCaller", parent);
    UI::Factory::Stretch(backdrop->gameObject());
    backdrop->SetColor(Color(0, 0, 0, 0.6f));
    GameObject* panel = backdrop->gameObject();
    UI::Image* card = UI::Factory::CreateImage("Card", panel);
    UI::Factory::Place(card->gameObject(), {0, 0}, {0, 0}, {540, 960}, {860, 900});
    card->SetColor(Palette::kPanel);
    GameObject* c = card->gameObject();
    // Places on the card count from its lower left corner. The card is 860 wide, so x 430 is the
    // middle, and the columns at 240 and 620 stand 190 to either side.
    Label("Title", c, "Pick a time", {430, 820}, {800, 100}, 64, Palette::kTitle);
    Label("MinuteLabel", c, "min", {240, 690}, {kColumnWidth, 70}, 44, Palette::kSubtitle, false);
    Label("SecondLabel", c, "sec", {620, 690}, {kColumnWidth, 70}, 44, Palette::kSubtitle, false);
    // Made before the columns, so that their numbers draw over it.
    Block("Highlight", c, {430, 450}, {700, kItemHeight}, Palette::kHeader);
    Label("Colon", c, ":", {430, 450}, {80, kItemHeight}, 72, Color::white());

    auto* wheel = panel->AddComponent<ScheduleCaller>();
    wheel->tfItemTime = &ItemTemplate();
    wheel->itemHeight = kItemHeight;
    wheel->scrollMinute = Column("scrollMinute", "tfContainerMinute", c, 240);
    wheel->scrollSecond = Column("scrollSecond", "tfContainerSecond", c, 620);
    wheel->tfContainerMinute = wheel->scrollMinute->content();
    wheel->tfContainerSecond = wheel->scrollSecond->content();
    wheel->btnCall = Pressable("btnCall", c, {240, 110}, {340, 120}, Palette::kGreen, "OK");
    wheel->btnback = Pressable("btnback", c, {620, 110}, {340, 120}, Palette::kOrange, "Back");
    panel->SetActive(false);
    return wheel;
}

}  // namespace SchedulePrefab
