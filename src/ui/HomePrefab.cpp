#include "ui/HomePrefab.h"

#include <memory>

#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/Texture.h"
#include "platform/media/PictureFile.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/tween/Tweens.h"
#include "ui/BottomNav.h"
#include "ui/BottomNavButton.h"
#include "ui/ButtonBase.h"
#include "ui/GameModeChose.h"
#include "ui/GameModeSelect.h"
#include "ui/HUD.h"
#include "ui/HomeUI.h"
#include "ui/PrefabKit.h"

namespace HomePrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

using PrefabKit::Block;
using PrefabKit::Label;
using PrefabKit::Lighter;
using PrefabKit::Pressable;
using PrefabKit::Swatch;

namespace Palette {
using namespace PrefabKit::Palette;
constexpr Color kVideoCall = kOrange;
constexpr Color kVoiceCall = kGreen;
constexpr Color kChat = kBlue;
constexpr Color kKnockDoor{0.64f, 0.36f, 0.92f, 1};
constexpr Color kSounds{1.0f, 0.36f, 0.56f, 1};
constexpr Color kSanta{0.88f, 0.20f, 0.24f, 1};
constexpr Color kSwitchOn{0.30f, 0.85f, 0.45f, 1};
constexpr Color kSwitchOff{0.45f, 0.45f, 0.52f, 1};
}  // namespace Palette

// A friendly face drawn with blocks until the character pictures are built: two eyes with a
// shine and a smile.
void Face(GameObject* parent, Vector2 centre, float badge) {
    const Color ink{0.15f, 0.10f, 0.30f, 1};
    float eye = badge * 0.16f;
    for (float side : {-1.f, 1.f}) {
        Vector2 at = centre + Vector2{side * badge * 0.18f, badge * 0.08f};
        Block("Eye", parent, at, {eye, eye}, ink);
        Block("Shine", parent, at + Vector2{eye * 0.2f, eye * 0.2f}, {eye * 0.35f, eye * 0.35f}, Color::white());
    }
    Block("Smile", parent, centre + Vector2{0, -badge * 0.12f}, {badge * 0.36f, badge * 0.06f}, ink);
    Block("SmileLeft", parent, centre + Vector2{-badge * 0.18f, -badge * 0.09f}, {badge * 0.06f, badge * 0.08f}, ink);
    Block("SmileRight", parent, centre + Vector2{badge * 0.18f, -badge * 0.09f}, {badge * 0.06f, badge * 0.08f}, ink);
}

// A sprinkle of stars over the night sky.
void Stars(GameObject* parent) {
    const Vector2 stars[] = {{60, 1680}, {230, 1890}, {640, 1880}, {1030, 1690}, {1010, 1900}, {150, 1740},
                             {90, 330},  {300, 262},  {560, 380},  {780, 262},  {1000, 340}};
    int i = 0;
    for (Vector2 at : stars) {
        float size = (i++ % 3 == 0) ? 14.f : 9.f;
        Block("Star", parent, at, {size, size}, Color(1, 0.95f, 0.7f, 0.8f));
    }
}

// A big feature tile: a coloured card with a light band along its top, the character's badge
// and the feature's name. Wide tiles put the badge on the left.
ButtonBase* Tile(const std::string& name, GameObject* panel, Vector2 centre, Vector2 size, Color color,
                 const std::string& title, const TileCharacter& character) {
    ButtonBase* button = Pressable(name, panel, centre, size, color);
    GameObject* go = button->gameObject();
    Block("Shine", go, {size.x / 2, size.y - 30}, {size.x, 60}, Color(1, 1, 1, 0.16f));
    bool wide = size.x > size.y * 1.8f;
    float badge = wide ? size.y - 90 : 210;
    Vector2 badgeAt = wide ? Vector2{badge / 2 + 50, size.y / 2} : Vector2{size.x / 2, size.y - 40 - badge / 2 - 20};
    Block("Badge", go, badgeAt, {badge + 16, badge + 16}, Color(1, 1, 1, 0.85f));
    Block("Art", go, badgeAt, {badge, badge}, Lighter(color, 0.45f));
    Engine::TexturePtr picture = character.picture.empty() ? nullptr : Engine::Media::LoadPicture(character.picture);
    if (picture) {
        // The character's own picture sits on the light badge, above its name.
        UI::Image* portrait = Block("Picture", go, badgeAt + Vector2{0, badge * 0.13f}, {badge * 0.66f, badge * 0.66f},
                                    Color::white());
        portrait->SetSprite(UI::Sprite(picture, character.name));
        portrait->SetPreserveAspect(true);
    } else {
        Face(go, badgeAt + Vector2{0, badge * 0.12f}, badge);
    }
    UI::Text* nameLabel = Label("Character", go, character.name, badgeAt + Vector2{0, -badge * 0.34f}, {badge, badge * 0.26f}, 34,
          Color(0.15f, 0.10f, 0.30f, 1));
    // Long names ("Wanda the Witch") shrink to fit the badge instead of being cut off.
    nameLabel->SetResizeTextForBestFit(true);
    nameLabel->SetBestFitRange(18, 34);
    Vector2 titleAt = wide ? Vector2{badge + 100 + (size.x - badge - 100) / 2, size.y / 2} : Vector2{size.x / 2, 70};
    Vector2 titleSize = wide ? Vector2{size.x - badge - 120, size.y} : Vector2{size.x - 20, 110};
    Label("Label", go, title, titleAt, titleSize, wide ? 72 : 60, Color::white());
    return button;
}

UI::CanvasGroup* Panel(const std::string& name, GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Stretch(go);
    return go->AddComponent<UI::CanvasGroup>();
}

void Bind(ButtonBase* button, std::function<void()> action) { button->AddListener(UIAction(std::move(action)), false); }

struct TabSpec {
    const char* word;
    const char* title;
    Color color;
};

}  // namespace

std::vector<TileCharacter> TileCharacters() {
    std::vector<TileCharacter> tiles = {"Santa", "Ghost", "Pumpkin", "Witch", "Bat"};
    // The catalogue names its characters and their pictures; until it is loaded the tiles use
    // these names and drawn faces.
    if (ScaryCharacterAsset* characters = ContentCatalogues::Characters()) {
        const ScaryCharacter picks[] = {ScaryCharacter::Santa, ScaryCharacter::Ghost, ScaryCharacter::Pumpkin,
                                        ScaryCharacter::Witch, ScaryCharacter::Bat};
        for (size_t i = 0; i < tiles.size(); ++i) {
            auto config = characters->GetConfig(picks[i]);
            if (!config) continue;
            if (!config->nameCharacter.empty()) tiles[i].name = config->nameCharacter;
            tiles[i].picture = ContentCatalogues::FileOf(config->roundIcon.IsSet() ? config->roundIcon : config->icon);
        }
    }
    return tiles;
}

GameObject* BuildBottomBar(GameObject* parent) {
    GameObject* barObject = UI::Factory::CreateUIObject("BottomNav", parent);
    UI::Factory::Place(barObject, {0, 0}, {1, 0}, {0, 115}, {0, 230});
    barObject->AddComponent<UI::Image>()->SetColor(Color(0.07f, 0.05f, 0.17f, 0.96f));
    auto* bar = barObject->AddComponent<BottomNav>();
    bar->cvGroup = barObject->AddComponent<UI::CanvasGroup>();
    const TabSpec tabs[] = {{"Home", "Home", Palette::kVideoCall},
                            {"Videos", "Videos", Palette::kChat},
                            {"Santa", "Santa", Palette::kSanta}};
    std::vector<Engine::Ref<BottomNavButton>> navs;
    for (int id = 0; id < 3; ++id) {
        const TabSpec& spec = tabs[id];
        UI::Button* button = UI::Factory::CreateButton(spec.word, barObject);
        UI::Factory::Place(button->gameObject(), {0, 0}, {0, 0}, {180.f + 360.f * id, 115}, {300, 190});
        auto* background = button->GetComponent<UI::Image>();
        background->SetColor(BottomNavButton::kNormalColor);
        UI::Image* icon = Block("imgIcon", button->gameObject(), {150, 120}, {90, 90}, spec.color);
        Label("Label", button->gameObject(), spec.title, {150, 40}, {280, 60}, 40, Color::white());
        UI::Image* noti = Block("imgNoti", button->gameObject(), {240, 160}, {34, 34}, Color(1, 0.2f, 0.25f, 0));
        UI::Image* decor = Block("imageDecor", button->gameObject(), {150, 8}, {200, 12}, Palette::kTitle);
        auto* animation = BottomNavButton::AddIconBounce(icon->gameObject(), 1.15f);
        auto* nav = button->gameObject()->AddComponent<BottomNavButton>();
        nav->sceneName = spec.word;
        nav->button = button;
        nav->SetParts({id, icon, noti, background, animation, decor});
        navs.emplace_back(nav);
    }
    bar->SetButtons(navs);
    return barObject;
}


HomeUI* Build(GameObject* hud) {
    UI::CanvasGroup* group = Panel("Home", hud);
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    GameObject* root = group->gameObject();
    auto* background = root->AddComponent<UI::Image>();
    background->SetColor(Palette::kNight);

    Block("Header", root, {540, 1785}, {1080, 270}, Palette::kHeader);
    Stars(root);
    Label("Title", root, "Nocturo", {420, 1815}, {700, 130}, 100, Palette::kTitle);
    Label("Subtitle", root, "Who will you prank today?", {540, 1690}, {1000, 70}, 46, Palette::kSubtitle, false);

    auto* home = root->AddComponent<HomeUI>();
    home->Group = group;
    home->SetSwitchPictures(Swatch("notiOn", Palette::kSwitchOn), Swatch("notiOff", Palette::kSwitchOff),
                            Swatch("soundOn", Palette::kSwitchOn), Swatch("soundOff", Palette::kSwitchOff));

    // The switches along the top: music, message popups, settings.
    ButtonBase* music = Pressable("btnSoundBG", root, {800, 1815}, {130, 110}, Color::white());
    Label("Label", music->gameObject(), "Music", {65, 55}, {130, 110}, 34, Color(0.1f, 0.1f, 0.2f, 1));
    home->btnSoundBG = music->GetComponent<UI::Image>();
    ButtonBase* noti = Pressable("btnNoti", root, {945, 1815}, {130, 110}, Color::white());
    Label("Label", noti->gameObject(), "Popups", {65, 55}, {130, 110}, 30, Color(0.1f, 0.1f, 0.2f, 1));
    auto* notiImage = noti->GetComponent<UI::Image>();
    notiImage->SetSprite(Swatch("notiOn", Palette::kSwitchOn));
    ButtonBase* setting = Pressable("btnSetting", root, {80, 1815}, {110, 110}, Palette::kPanel);
    Label("Label", setting->gameObject(), "...", {55, 65}, {110, 110}, 60, Color::white());
    Engine::Ref<HomeUI> self(home);
    Engine::Ref<UI::Image> musicImage = home->btnSoundBG, notiRef(notiImage);
    Bind(music, [self, musicImage] { if (self) self->ClickToggleSound(musicImage.Get()); });
    Bind(noti, [self, notiRef] { if (self) self->ClickToggleMessage(notiRef.Get()); });
    Bind(setting, [self] { if (self) self->OnClickSetting(true); });

    // The tab panels.
    GameObject* modes = UI::Factory::CreateUIObject("GameModes", root);
    UI::Factory::Stretch(modes);
    auto* select = modes->AddComponent<GameModeSelect>();
    const std::vector<TileCharacter> who = TileCharacters();

    GameObject* features = Panel("HomePanel", modes)->gameObject();
    home->btnVideoCall = Tile("btnVideoCall", features, {290, 1410}, {480, 410}, Palette::kVideoCall, "Video Call", who[0]);
    home->btnVoiceCall = Tile("btnVoiceCall", features, {790, 1410}, {480, 410}, Palette::kVoiceCall, "Voice Call", who[1]);
    home->btnMessage = Tile("btnMessage", features, {290, 970}, {480, 410}, Palette::kChat, "Chat", who[2]);
    home->btnKnockDoor = Tile("btnKnockDoor", features, {790, 970}, {480, 410}, Palette::kKnockDoor, "Knock Door", who[3]);
    home->btnSound = Tile("btnSound", features, {540, 555}, {980, 340}, Palette::kSounds, "Prank Sounds", who[4]);
    Label("Hint", features, "Tap a tile to start the fun!", {540, 320}, {1000, 70}, 42, Palette::kSubtitle, false);

    GameObject* videos = Panel("VideosPanel", modes)->gameObject();
    Bind(Tile("OpenTobrinVideo", videos, {540, 1260}, {980, 520}, Palette::kChat, "Character Videos", who[1]),
         [self] { if (self) self->OpenTobrinVideo(); });
    Bind(Tile("OpenMyVideoScene", videos, {540, 690}, {980, 520}, Palette::kVoiceCall, "My Videos", "You!"),
         [self] { if (self) self->OpenMyVideoScene(); });

    GameObject* santa = Panel("SantaPanel", modes)->gameObject();
    Bind(Tile("OpenCallScene", santa, {540, 1360}, {980, 400}, Palette::kSanta, "Call Santa Now", who[0]),
         [self] { if (self) self->OpenCallScene(0); });
    Bind(Tile("OpenRequestScene", santa, {540, 920}, {980, 400}, Palette::kVideoCall, "Schedule a Call", "Later"),
         [self] { if (self) self->OpenRequestScene(); });
    ButtonBase* letter = Tile("letterBtn", santa, {540, 480}, {980, 400}, Palette::kKnockDoor, "Letter to Santa", "Dear Santa");
    santa->AddComponent<GameModeChose>()->SetButtons(nullptr, letter, nullptr, nullptr);
    select->gameModes = {features->GetComponent<UI::CanvasGroup>(), videos->GetComponent<UI::CanvasGroup>(),
                         santa->GetComponent<UI::CanvasGroup>()};

    // The settings panel: a dimmed backdrop that closes it and a card with the privacy button.
    ButtonBase* popup = Pressable("popupSetting", root, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
    home->popupSetting = popup->gameObject();
    Bind(popup, [self] { if (self) self->OnClickSetting(false); });
    Block("Card", popup->gameObject(), {540, 1000}, {820, 640}, Palette::kPanel)->SetRaycastTarget(true);
    Label("Title", popup->gameObject(), "Settings", {540, 1230}, {800, 100}, 64, Palette::kTitle);
    ButtonBase* privacy = Pressable("_privacyButton", popup->gameObject(), {540, 1020}, {640, 140}, Palette::kChat);
    Label("Label", privacy->gameObject(), "Privacy options", {320, 70}, {640, 140}, 46, Color::white());
    home->SetPrivacyButton(privacy);
    ButtonBase* close = Pressable("btnCloseSetting", popup->gameObject(), {540, 820}, {640, 140}, Palette::kVoiceCall);
    Label("Label", close->gameObject(), "Close", {320, 70}, {640, 140}, 46, Color::white());
    Bind(close, [self] { if (self) self->OnClickSetting(false); });

    return home;
}

}  // namespace HomePrefab
