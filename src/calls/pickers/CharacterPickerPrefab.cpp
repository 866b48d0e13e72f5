#include "calls/pickers/CharacterPickerPrefab.h"

#include <memory>
#include <string>

#include "ads/native/CharacterItemNativeAds.h"
#include "ads/native/NativeAdsAdLoader.h"
#include "calls/pickers/ChatCharacterUI.h"
#include "calls/pickers/OtherCharacterUI.h"
#include "calls/pickers/ScaryCharacterCallItem.h"
#include "calls/pickers/ScaryCharacterChatItem.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/PrefabKit.h"

namespace CharacterPickerPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

using PrefabKit::Block;
using PrefabKit::Label;
using PrefabKit::Padlock;

// The home screen's night palette, so the lists read as part of the same app.
namespace Palette {
using namespace PrefabKit::Palette;
constexpr Color kCard = kPanel;
constexpr Color kAdCard{0.16f, 0.22f, 0.42f, 1};
constexpr Color kBadge{1.0f, 1.0f, 1.0f, 0.88f};
constexpr Color kCall = kOrange;
constexpr Color kChat = kBlue;
constexpr Color kBack = kGreen;
constexpr Color kDim{0.05f, 0.03f, 0.14f, 0.62f};
// A card seen through the dim, so the lock's badge blends into a locked card.
constexpr Color kDimmedCard{0.115f, 0.087f, 0.254f, 1};
}  // namespace Palette

constexpr Vector2 kCardSize{980, 210};
constexpr float kTopHeight = 240;
// The strip under the list: the bottom bar covers most of it, the scroll hint shows above the
// bar. The banner and the MREC take their own room below the whole hub, so no row waits for
// them here.
constexpr float kAdsHeight = 330;
// Where a card's parts sit: the picture on the left, the name beside it, the pill on the right.
constexpr Vector2 kPictureAt{125, 105};
constexpr float kBadgeSize = 180;
constexpr float kPictureSize = 160;
constexpr Vector2 kNameAt{500, 122};
constexpr Vector2 kPillAt{860, 105};

// The card of a row: a coloured rectangle with a light band along its top.
GameObject* Card(const std::string& name, GameObject* parent, Color color) {
    UI::Image* card = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(card->gameObject(), {0, 1}, {0, 1}, {kCardSize.x / 2, -kCardSize.y / 2}, kCardSize);
    card->SetColor(color);
    Block("Shine", card->gameObject(), {kCardSize.x / 2, kCardSize.y - 18}, {kCardSize.x, 36}, Color(1, 1, 1, 0.12f));
    return card->gameObject();
}

// The pill on the right of a card that says what a tap does.
void ActionPill(GameObject* card, const std::string& text, Color color) {
    UI::Image* pill = Block("Action", card, kPillAt, {180, 90}, color);
    Label("Label", pill->gameObject(), text, {90, 45}, {180, 90}, 44, Color::white());
}

UI::Text* NameLabel(GameObject* parent, Vector2 centre) {
    UI::Text* name =
        Label("Name", parent, "", centre, {440, 110}, 52, Color::white(), true, UI::TextAnchor::MiddleLeft);
    name->SetResizeTextForBestFit(true);
    name->SetBestFitRange(28, 52);
    return name;
}

// The lock over a locked row, itself the unlock button: it dims the whole card (so a tap
// anywhere on a locked card asks for the rewarded ad) and shows a padlock where the pill is.
// `origin` is the lower-left corner of its parent in card coordinates.
UI::Button* LockOver(GameObject* parent, Vector2 origin) {
    UI::Image* dim =
        Block("btnLock", parent, Vector2{kCardSize.x / 2, kCardSize.y / 2} - origin, kCardSize, Palette::kDim, true);
    auto* button = dim->gameObject()->AddComponent<UI::Button>();
    GameObject* lock = dim->gameObject();
    // Covers the pill: a locked card offers the unlock, not the call.
    Block("LockBadge", lock, kPillAt, {196, 104}, Palette::kDimmedCard);
    Padlock(lock, kPillAt - Vector2{0, 8});
    Label("Hint", lock, "Watch an ad to unlock", {kNameAt.x, 40}, {440, 56}, 30, Palette::kTitle, false,
          UI::TextAnchor::MiddleLeft);
    return button;
}

template <class Item>
void BindRow(UI::Button* row, UI::Button* lock, Item* item) {
    Engine::Ref<Item> self(item);
    row->onClick.AddListener(item, [self] {
        if (self) self->OnBtnClick();
    });
    lock->onClick.AddListener(item, [self] {
        if (self) self->OnBtnUnlock();
    });
}

// A row of the call list: Icon / ImageIcon / btnLock, and Name beside the picture.
GameObject* CallRow(GameObject* parent) {
    GameObject* row = Card("OtherCharacterItem", parent, Palette::kCard);
    auto* button = row->AddComponent<UI::Button>();
    ActionPill(row, "Call", Palette::kCall);
    GameObject* icon = UI::Factory::CreateUIObject("Icon", row);
    const Vector2 half{kBadgeSize / 2, kBadgeSize / 2};
    const Vector2 iconOrigin = kPictureAt - half;
    UI::Factory::Place(icon, {0, 0}, {0, 0}, kPictureAt, {kBadgeSize, kBadgeSize});
    Block("Badge", icon, half, {kBadgeSize, kBadgeSize}, Palette::kBadge);
    UI::Image* picture = Block("ImageIcon", icon, half, {kPictureSize, kPictureSize}, Color::white());
    picture->SetPreserveAspect(true);
    const float inset = (kBadgeSize - kPictureSize) / 2;
    UI::Button* lock = LockOver(picture->gameObject(), iconOrigin + Vector2{inset, inset});
    NameLabel(row, kNameAt);
    BindRow(button, lock, row->AddComponent<ScaryCharacterCallItem>());
    return row;
}

// A row of the chat list: everything sits on the card, its first child.
GameObject* ChatRow(GameObject* parent) {
    GameObject* row = UI::Factory::CreateUIObject("ChatCharacterItem", parent);
    UI::Factory::Place(row, {0, 1}, {0, 1}, {kCardSize.x / 2, -kCardSize.y / 2}, kCardSize);
    auto* button = row->AddComponent<UI::Button>();
    GameObject* card = Card("Card", row, Palette::kCard);
    UI::Factory::Stretch(card);
    ActionPill(card, "Chat", Palette::kChat);
    Block("Badge", card, kPictureAt, {kBadgeSize, kBadgeSize}, Palette::kBadge);
    UI::Image* avatar = Block("Avatar", card, kPictureAt, {kPictureSize, kPictureSize}, Color::white());
    avatar->SetPreserveAspect(true);
    UI::Button* lock = LockOver(card, {0, 0});
    NameLabel(card, kNameAt);
    BindRow(button, lock, row->AddComponent<ScaryCharacterChatItem>());
    return row;
}

// A native-ad slot that looks like a row of the list, marked "Ad". Until an ad arrives its
// placeholder covers it.
GameObject* NativeRow(GameObject* parent) {
    GameObject* row = Card("OtherCharacterNativeAd", parent, Palette::kAdCard);
    auto* slot = row->AddComponent<CharacterItemNativeAds>();
    Block("Badge", row, kPictureAt, {kBadgeSize, kBadgeSize}, Palette::kBadge);
    GameObject* iconObject = UI::Factory::CreateUIObject("bigIcon", row);
    UI::Factory::Place(iconObject, {0, 0}, {0, 0}, kPictureAt, {kPictureSize, kPictureSize});
    slot->bigIcon = iconObject->AddComponent<UI::RawImage>();
    slot->headline =
        Label("headline", row, "", {kNameAt.x, 135}, {440, 90}, 42, Color::white(), true, UI::TextAnchor::MiddleLeft);
    slot->headline->SetResizeTextForBestFit(true);
    slot->headline->SetBestFitRange(24, 42);
    slot->advertiser = Label("advertiser", row, "", {kNameAt.x, 58}, {440, 50}, 30, Palette::kSubtitle, false,
                             UI::TextAnchor::MiddleLeft);
    UI::Image* pill = Block("Action", row, kPillAt, {180, 90}, Palette::kCall);
    slot->cta = Label("cta", pill->gameObject(), "", {90, 45}, {170, 84}, 36, Color::white());
    slot->cta->SetResizeTextForBestFit(true);
    slot->cta->SetBestFitRange(20, 36);
    GameObject* choices = UI::Factory::CreateUIObject("smallIconChoice", row);
    UI::Factory::Place(choices, {0, 0}, {0, 0}, {950, kCardSize.y - 28}, {36, 36});
    slot->smallIconChoice = choices->AddComponent<UI::RawImage>();
    UI::Image* load = Block("load", row, {kCardSize.x / 2, kCardSize.y / 2}, kCardSize, Palette::kAdCard);
    Label("Label", load->gameObject(), "Loading a fun pick...", {kNameAt.x, kCardSize.y / 2}, {600, 80}, 40,
          Palette::kSubtitle, false, UI::TextAnchor::MiddleLeft);
    slot->load = load->gameObject();
    UI::Image* mark = Block("AdMark", row, {60, kCardSize.y - 26}, {90, 44}, Palette::kTitle);
    Label("Label", mark->gameObject(), "Ad", {45, 22}, {90, 44}, 32, Palette::kInk);
    return row;
}

// What shows in the ads strip while no ad covers it: stars and a hint.
void NightSky(GameObject* strip) {
    const Vector2 stars[] = {{90, 300}, {260, 250}, {430, 310}, {640, 255}, {990, 305}, {160, 245}, {820, 300}};
    int i = 0;
    for (Vector2 at : stars) {
        float size = (i++ % 3 == 0) ? 16.f : 10.f;
        Block("Star", strip, at, {size, size}, Color(1, 0.95f, 0.7f, 0.8f));
    }
    Label("Hint", strip, "Scroll to meet every friend!", {540, 275}, {1000, 70}, 40, Palette::kSubtitle, false,
          UI::TextAnchor::MiddleCenter);
}

// The page: background (first child) with the title bar on top and, below it, the scrolling
// item area over the ads strip that the bottom bar covers.
template <class Screen>
Screen* Page(GameObject* hud, const std::string& name, const std::string& title, const std::string& subtitle) {
    GameObject* go = UI::Factory::CreateUIObject(name, hud);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);

    UI::Image* background = UI::Factory::CreateImage("Background", go);
    UI::Factory::Stretch(background->gameObject());
    background->SetColor(Palette::kNight);

    GameObject* top = UI::Factory::CreateImage("TopArea", background->gameObject())->gameObject();
    UI::Factory::Place(top, {0, 1}, {1, 1}, {0, -kTopHeight / 2}, {0, kTopHeight});
    top->GetComponent<UI::Image>()->SetColor(Palette::kHeader);
    Label("Title", top, title, {600, 155}, {760, 110}, 78, Palette::kTitle);
    Label("Subtitle", top, subtitle, {600, 62}, {760, 64}, 42, Palette::kSubtitle, false, UI::TextAnchor::MiddleCenter);
    UI::Button* back = UI::Factory::CreateButton("btnBack", top);
    UI::Factory::Place(back->gameObject(), {0, 0}, {0, 0}, {115, 120}, {180, 124});
    back->GetComponent<UI::Image>()->SetColor(Palette::kBack);
    Label("Label", back->gameObject(), "Back", {90, 62}, {180, 124}, 46, Color::white());

    GameObject* bottom = UI::Factory::CreateUIObject("BottomArea", background->gameObject());
    UI::Factory::Place(bottom, {0, 0}, {1, 1}, {0, -kTopHeight / 2}, {0, -kTopHeight});
    GameObject* items = UI::Factory::CreateUIObject("ItemArea", bottom);
    UI::Factory::Place(items, {0, 0}, {1, 1}, {0, kAdsHeight / 2}, {0, -kAdsHeight});
    PrefabKit::ScrollColumn(items, 18, 24, 40);  // the screen finds its content by name
    GameObject* ads = UI::Factory::CreateUIObject("AdsArea", bottom);
    UI::Factory::Place(ads, {0, 0}, {1, 0}, {0, kAdsHeight / 2}, {0, kAdsHeight});
    NightSky(ads);

    // The areas and the content are left for the screen to find by name, as it does when an
    // editor leaves them empty.
    auto* screen = go->AddComponent<Screen>();
    screen->Group = group;
    Engine::Ref<Screen> self(screen);
    back->onClick.AddListener(screen, [self] {
        if (self) self->OnBackClick();
    });
    return screen;
}

}  // namespace

GameObject* NativeAdRow(GameObject* parent) { return NativeRow(parent); }

UIBase* BuildCallList(GameObject* hud) {
    auto* screen = Page<OtherCharacterUI>(hud, "OtherCharacter", "Who will call?", "Tap a friend to get a call");
    screen->SpawnPrefabs = std::make_shared<Engine::Prefab>("OtherCharacterItem", CallRow);
    screen->scaryCharacterNative = std::make_shared<Engine::Prefab>("OtherCharacterNativeAd", NativeRow);
    GameObject* loaderObject = UI::Factory::CreateUIObject("NativeAdsAdLoader", screen->gameObject());
    auto* loader = loaderObject->AddComponent<NativeAdsAdLoader>();
    loader->screenCallList = screen;
    return screen;
}

UIBase* BuildChatList(GameObject* hud) {
    auto* screen = Page<ChatCharacterUI>(hud, "ChatCharacter", "Who will chat?", "Pick a friend to text");
    screen->SpawnPrefabs = std::make_shared<Engine::Prefab>("ChatCharacterItem", ChatRow);
    return screen;
}

}  // namespace CharacterPickerPrefab
