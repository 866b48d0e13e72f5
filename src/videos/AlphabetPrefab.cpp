/*
 * Builds the alphabet menu's object tree in code and wires it to one AlphabitMain. Build() creates
 * the visible parts, hands them to the menu, binds the taps and then fills the catalogue rows
 * through AddEntries(), which puts entries under whatever the menu's content points to at that
 * moment. Tap handlers hold Refs and check them when they run. The popup registry comes last, and
 * BuildAlphabetScene() sets the canvas, event system and ad frame around it all.
 */
#include "videos/AlphabetPrefab.h"

#include <string>

#include "ads/PopupLoadInter.h"
#include "core/global/GloabalVirable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/UIFactory.h"
#include "ui/AdSlotFrame.h"
#include "ui/ButtonBase.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"
#include "ui/UIManager.h"
#include "videos/AlphabitMain.h"
#include "videos/VideoGlobals.h"
#include "videos/VideoItem.h"

namespace AlphabetPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using PrefabKit::Block;
using PrefabKit::Label;
using PrefabKit::Pressable;
namespace Palette = PrefabKit::Palette;

// The row height, the card's rectangle and its preferred size all come from these, so they change
// together.
constexpr float kEntryWidth = 300;
constexpr float kEntryHeight = 300;

// Each call wraps the function in a new UIAction with its own id, so binding the same function
// twice makes two different actions.
void Bind(ButtonBase* button, std::function<void()> action) { button->AddListener(UIAction(std::move(action)), true); }

// The member pointer lets one helper serve every menu button. The Ref is taken now and tested at
// the tap, so a tap after the menu is gone does nothing.
void BindMenu(ButtonBase* button, AlphabitMain* menu, void (AlphabitMain::*operation)()) {
    Engine::Ref<AlphabitMain> self(menu);
    Bind(button, [self, operation] {
        if (AlphabitMain* m = self.Get()) (m->*operation)();
    });
}

// The factory behind EntryPrefab(): the menu runs it once per video through Instantiate(). The
// cover is centred, and 260 inside 300 leaves a margin of 20 on each side.
GameObject* Entry(GameObject* parent) {
    UI::Image* card = UI::Factory::CreateImage("VideoItem", parent);
    UI::Factory::Place(card->gameObject(), {0, 0}, {0, 0}, {kEntryWidth / 2, kEntryHeight / 2},
                       {kEntryWidth, kEntryHeight});
    card->SetColor(Palette::kPanel);
    auto* layout = card->gameObject()->AddComponent<UI::LayoutElement>();
    layout->preferredWidth = kEntryWidth;
    layout->preferredHeight = kEntryHeight;
    UI::Image* cover =
        Block("coverImage", card->gameObject(), {kEntryWidth / 2, kEntryHeight / 2}, {260, 260}, Color::white());
    cover->SetPreserveAspect(true);
    auto* button = card->gameObject()->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;
    auto* item = card->gameObject()->AddComponent<VideoItem>();
    item->coverImage = cover;
    Engine::Ref<VideoItem> self(item);
    Bind(button, [self] {
        if (self) self->OnItemClick();
    });
    return card->gameObject();
}

// The static is built on the first call and lives until the program ends, so the menu can keep a
// bare pointer to it in videoPrefab.
const Engine::Prefab& EntryPrefab() {
    static const Engine::Prefab prefab{"VideoItem", Entry};
    return prefab;
}

// Covers the whole parent but starts with alpha 0, no raycast blocking and its card inactive, so
// it neither shows nor catches taps until the popup is opened.
PopupLoadInter* Preloader(GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject("PopupLoadInter", parent);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    UI::Image* card = Block("content", go, {540, 960}, {700, 240}, Palette::kPanel);
    Label("Label", card->gameObject(), "An ad is coming...", {350, 120}, {660, 120}, 52, Color::white());
    card->gameObject()->SetActive(false);
    auto* popup = go->AddComponent<PopupLoadInter>();
    popup->SetCanvasGroup(group);
    popup->content = card->gameObject();
    return popup;
}

}  // namespace

AlphabitMain* Build(GameObject* canvas) {
    GameObject* root = UI::Factory::CreateUIObject("Alphabet", canvas);
    UI::Factory::Stretch(root);
    root->AddComponent<UI::Image>()->SetColor(Palette::kNight);

    // Positions are centres in a 1080 by 1920 layout measured from the bottom left: 1830 with
    // height 180 spans 1740 to 1920, the top strip.
    UI::Image* header = Block("Header", root, {540, 1830}, {1080, 180}, Palette::kHeader);
    Label("Title", header->gameObject(), "ABC Videos", {560, 90}, {600, 120}, 72, Palette::kTitle);
    ButtonBase* back = Pressable("Back", header->gameObject(), {125, 90}, {200, 120}, Palette::kGreen, "Back", 48);
    ButtonBase* rate = Pressable("Rate", header->gameObject(), {950, 90}, {200, 120}, Palette::kOrange, "Rate", 48);

    UI::Image* letter = Block("LoadingAlfabitImage", root, {540, 1540}, {340, 340}, Color::white());
    letter->SetPreserveAspect(true);

    ButtonBase* first = Pressable("PlayFristTheme", root, {290, 1230}, {480, 220}, Palette::kBlue, "ABC Story", 60);
    ButtonBase* second = Pressable("PlaySecondTheme", root, {790, 1230}, {480, 220}, Palette::kGreen, "Word Story", 60);
    ButtonBase* drawing = Pressable("btnDrawing", root, {540, 1010}, {980, 150},
                                    PrefabKit::Lighter(Palette::kPanel, 0.1f), "Drawing", 56);
    // A child of the drawing button with the same size, centred at half of it (490, 75), so it
    // covers the button whole. The menu's Start() decides whether it shows.
    UI::Image* block = Block("objBlock", drawing->gameObject(), {490, 75}, {980, 150}, Color(0, 0, 0, 0.6f), true);
    Label("Label", block->gameObject(), "Drawing opens on your next visit", {490, 75}, {940, 120}, 44, Color::white());

    // The entries, in rows of three.
    GameObject* area = UI::Factory::CreateUIObject("Entries", root);
    // Anchored along the full bottom edge, so a width of 0 means as wide as the parent. Centred at
    // 460 with height 860, it spans 30 to 890, below the drawing button, which ends at 935.
    UI::Factory::Place(area, {0, 0}, {1, 0}, {0, 460}, {0, 860});
    GameObject* content = PrefabKit::ScrollColumn(area, 30, 20, 20);

    // Made after the buttons and the entries so that it draws over them; ScenesLoad() switches it
    // on.
    GameObject* loading =
        Block("LoadingPanel", root, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.5f), true)->gameObject();
    loading->SetActive(false);

    auto* menu = root->AddComponent<AlphabitMain>();
    menu->btnDrawing = drawing;
    menu->objBlock = block->gameObject();
    menu->LoadingAlfabitImage = letter;
    // A letter whose picture does not load is left out, so the list can be shorter than 26 or even
    // empty.
    for (char c = 'A'; c <= 'Z'; ++c) {
        UI::Sprite sprite = ContentSprite::Load(std::string("pictures/alphabet/") + c + ".png");
        if (sprite) menu->Alfabits.push_back(sprite);
    }
    menu->LoadingPanel = loading;
    // Must be set before the rows are filled, as AddEntries() returns at once without it.
    menu->videoPrefab = &EntryPrefab();
    BindMenu(back, menu, &AlphabitMain::Back);
    BindMenu(rate, menu, &AlphabitMain::Rate);
    BindMenu(first, menu, &AlphabitMain::PlayFristTheme);
    BindMenu(second, menu, &AlphabitMain::PlaySecondTheme);
    BindMenu(drawing, menu, &AlphabitMain::PlayDrawing);

    // Rows of three entries of the catalogue.
    std::vector<std::shared_ptr<VideoData>> entries;
    // Filtered before grouping, so a null entry or one with index -1 leaves no gap in a row.
    // Without a catalogue there are simply no rows.
    if (GloabalVirable* global = GloabalVirable::instance.Get(); global && global->videoDatasList)
        for (const auto& entry : global->videoDatasList->dataList)
            if (entry && entry->index != -1) entries.push_back(entry);
    // With 7 entries, i is 0, 3 and 6 and the rows hold 3, 3 and 1; std::min() stops the last
    // range at the end.
    for (size_t i = 0; i < entries.size(); i += 3) {
        GameObject* row = UI::Factory::CreateUIObject("Row", content);
        UI::Factory::Place(row, {0, 0}, {0, 0}, {500, kEntryHeight / 2}, {1000, kEntryHeight});
        auto* rowLayout = row->AddComponent<UI::LayoutElement>();
        rowLayout->preferredWidth = 1000;
        rowLayout->preferredHeight = kEntryHeight;
        auto* line = row->AddComponent<UI::HorizontalLayoutGroup>();
        // Three cards and two gaps take 3 * 300 + 2 * 40 = 980, which fits the row's 1000.
        line->spacing = 40;
        line->childAlignment = UI::TextAnchor::MiddleCenter;
        line->childForceExpandWidth = false;
        line->childForceExpandHeight = false;
        // Redirects AddEntries() into this row; after the loop, content goes back to the scroll
        // column.
        menu->content = row;
        menu->AddEntries({entries.begin() + i, entries.begin() + std::min(entries.size(), i + 3)});
    }
    menu->content = content;

    // The popups must be in place before the manager's Start(), which registers the list as it
    // finds it then.
    GameObject* registry = Engine::GameObject::Create("UIManager", root);
    auto* manager = registry->AddComponent<UIManager>();
    manager->SetPopups({Preloader(root)});
    return menu;
}

// The globals are ensured before Build(), which reads the catalogue once and does not pick up
// entries added later.
void BuildAlphabetScene(Engine::Scene&) {
    VideoGlobals::Ensure();
    UI::Factory::CreateEventSystem();
    UI::Canvas* canvas = UI::Factory::CreateCanvas("Canvas");
    AdSlotFrame* frame = AdSlotFrame::Create(canvas->gameObject());
    AlphabitMain* menu = Build(canvas->gameObject());
    frame->Frame(menu->gameObject());
    // Laid out above the ad slot from the first frame, so the first tap lands where it is aimed.
    frame->Refresh();
}

}  // namespace AlphabetPrefab
