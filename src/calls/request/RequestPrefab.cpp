#include "calls/request/RequestPrefab.h"

#include <cctype>
#include <string>
#include <tuple>
#include <utility>

#include "calls/recording/RecordCallSwitch.h"
#include "calls/request/PermissionsManager.h"
#include "calls/request/RequestUI.h"
#include "calls/waiting/ScheduleCaller.h"
#include "calls/waiting/SchedulePrefab.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/ContentCatalogues.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/ToggleGroup.h"
#include "platform/gui/UIFactory.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"

namespace RequestPrefab {
namespace {

using namespace PrefabKit;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

// The card of a skin is named "Skin" and its name's words run together ("Green chat":
// "SkinGreenChat").
std::string ChoiceName(const CallSkin& skin) {
    std::string name = "Skin";
    bool wordStart = true;
    for (char c : skin.name) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

// A small picture of the skin's ringing screen: its background with its two buttons.
UI::Image* Preview(GameObject* card, const CallSkin& skin) {
    UI::Sprite look = ContentSprite::Load(skin.background);
    UI::Image* preview = Block("Preview", card, {150, 250}, {186, 330}, look ? Color::white() : Palette::kHeader);
    preview->SetSprite(look);
    GameObject* screen = preview->gameObject();
    UI::Image* face = Block("Face", screen, {93, 230}, {90, 90}, Color::white());
    face->SetSprite(Disc(128));
    face->SetPreserveAspect(true);
    const std::tuple<const char*, const ContentRef*, float> buttons[] = {{"Decline", &skin.decline, 48},
                                                                         {"Accept", &skin.accept, 138}};
    for (auto [name, art, x] : buttons) {
        UI::Sprite picture = ContentSprite::Load(*art);
        if (!picture) continue;
        UI::Image* button = Block(name, screen, {x, 50}, {56, 56}, Color::white());
        button->SetSprite(picture);
        button->SetPreserveAspect(true);
    }
    return face;
}

// The delays in delay-id order.
struct DelayChoice {
    const char* object;
    const char* title;
};
constexpr DelayChoice kDelays[] = {{"DelayNow", "Now"},    {"Delay10s", "10 s"},   {"Delay30s", "30 s"},
                                   {"Delay1min", "1 min"}, {"Delay3min", "3 min"}, {"Delay5min", "5 min"}};

// A card that is one choice of its group; check is drawn over the card while it is on.
UI::Toggle* Choice(const std::string& name, GameObject* list, Vector2 centre, Vector2 size, Color check,
                   UI::ToggleGroup* group) {
    UI::Image* card = UI::Factory::CreateImage(name, list);
    UI::Factory::Place(card->gameObject(), {0, 0}, {0, 0}, centre, size);
    card->SetColor(Palette::kPanel);
    auto* toggle = card->gameObject()->AddComponent<UI::Toggle>();
    toggle->transition = UI::Selectable::Transition::None;
    toggle->SetTargetGraphic(card);
    UI::Image* mark = Block("Checkmark", card->gameObject(), size * 0.5f, size, check);
    toggle->SetGraphic(mark);
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// A titled single-choice list over the page.
GameObject* List(const std::string& name, GameObject* page, const std::string& title, float titleY,
                 Engine::Ref<UI::ToggleGroup>& group) {
    Label(name + "Title", page, title, {540, titleY}, {1000, 80}, 52, Palette::kTitle);
    GameObject* list = UI::Factory::CreateUIObject(name, page);
    UI::Factory::Stretch(list);
    auto* toggles = list->AddComponent<UI::ToggleGroup>();
    toggles->allowSwitchOff = false;
    group = toggles;
    return list;
}

}  // namespace

RequestUI* Build(GameObject* hud) {
    GameObject* page = Page("Request", hud);
    auto* form = page->AddComponent<RequestUI>();
    AttachGroup(form);
    page->AddComponent<PermissionsManager>();

    Block("Header", page, {540, 1785}, {1080, 270}, Palette::kHeader);
    Label("Title", page, "Prank call", {600, 1800}, {760, 130}, 84, Palette::kTitle);
    form->btnBack = Pressable("btnBack", page, {120, 1800}, {180, 120}, Palette::kPanel, "Back", 44);

    // Who will call.
    Block("AvatarBG", page, {250, 1470}, {280, 280}, Color(1, 1, 1, 0.9f))->SetSprite(Disc(256));
    UI::Image* avatar = Block("avatar", page, {250, 1470}, {220, 220}, Color::white());
    avatar->SetPreserveAspect(true);
    form->avatar = avatar;
    // Right of the picture (which ends at x = 390): a long name shrinks to fit, on one line or
    // two, and never runs over the picture.
    form->textName = Label("textName", page, "", {735, 1535}, {610, 110}, 72, Color::white());
    form->textName->SetResizeTextForBestFit(true);
    form->textName->SetBestFitRange(28, 72);
    Label("Calling", page, "is going to call you!", {735, 1450}, {610, 60}, 40, Palette::kSubtitle, false);
    // Shown when the camera was refused: why the user's own picture will be missing.
    form->cameraNote = Label("cameraNote", page, "The camera is off, so you won't see yourself. The call still works!",
                             {735, 1385}, {610, 70}, 28, Palette::kSubtitle, false);
    form->cameraNote->SetResizeTextForBestFit(true);
    form->cameraNote->SetBestFitRange(20, 28);
    form->cameraNote->gameObject()->SetActive(false);

    // The call screens.
    GameObject* apps = List("ToggleAppList", page, "Pick the call screen", 1310, form->appToggle);
    const Vector2 skinSize{300, 440};
    // One card a skin row, in app-id order (the toggle's index is the app id).
    const CallSkinAsset* skins = ContentCatalogues::CallSkins();
    for (int i = 0; skins && i < static_cast<int>(skins->skins.size()); ++i) {
        const CallSkin& skin = skins->skins[static_cast<size_t>(i)];
        UI::Toggle* toggle =
            Choice(ChoiceName(skin), apps, {195.f + 345.f * i, 1040}, skinSize, Palette::kTitle, form->appToggle.Get());
        GameObject* card = toggle->gameObject();
        Block("Inner", card, skinSize * 0.5f, skinSize - Vector2{20, 20}, Palette::kPanel);
        form->previewFaces.emplace_back(Preview(card, skin));
        Label("Label", card, skin.name, {150, 45}, {280, 60}, 38, Color::white());
        form->ToggleAppList.emplace_back(toggle);
    }

    // When it rings.
    GameObject* times = List("ToggleTimeList", page, "When should it ring?", 770, form->timeToggle);
    const Vector2 delaySize{300, 120};
    for (int i = 0; i < 6; ++i) {
        const DelayChoice& delay = kDelays[i];
        Vector2 at{195.f + 345.f * (i % 3), i < 3 ? 650.f : 510.f};
        UI::Toggle* toggle = Choice(delay.object, times, at, delaySize, Palette::kOrange, form->timeToggle.Get());
        Label("Label", toggle->gameObject(), delay.title, delaySize * 0.5f, delaySize, 50, Color::white());
        form->ToggleTimeList.emplace_back(toggle);
    }

    // The last choice before the call.
    RecordCallSwitch::Build(page, {540, 370});
    form->btnCall = Pressable("btnCall", page, {540, 195}, {820, 160}, Palette::kGreen, "Call!", 84);
    form->scheduleCaller = SchedulePrefab::Build(page);
    return form;
}

}  // namespace RequestPrefab
