/*
 * Builds the home screen, its bottom bar and the veil that covers the bar while settings are open.
 * Build creates the header, three tab panels and the settings card in code, adds the HomeUI
 * component, and either hands it the buttons or binds them to its methods. BuildBottomBar numbers
 * its tabs in the same order as the panels in GameModeSelect, which is how a tab finds its panel.
 * CoverBarWithSettings joins the two and needs a HomeUI that Build has finished. Positions are in
 * a layout 1080 wide and 1920 high, with y growing upwards.
 */
#include "ui/HomePrefab.h"

#include <functional>
#include <memory>

#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/PictureFile.h"
#include "platform/tween/Tweens.h"
#include "ui/BottomNav.h"
#include "ui/BottomNavButton.h"
#include "ui/ButtonBase.h"
#include "ui/ComingSoonRibbon.h"
#include "ui/ContentSprite.h"
#include "ui/GameModeChose.h"
#include "ui/GameModeSelect.h"
#include "ui/HUD.h"
#include "ui/HomeUI.h"
#include "ui/HubPrefab.h"
#include "ui/PrefabKit.h"
#include "ui/SettingSwitch.h"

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
    // Every measure is a share of the badge, so the face scales with the tile: a badge of 210
    // gives eyes of 33.6, set 37.8 to each side of the centre.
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

void Bind(ButtonBase* button, std::function<void()> action) { button->AddListener(UIAction(std::move(action)), false); }

// A picture of the app's own, drawn for its controls (content/art/icons); empty when the
// content pack is not there.
UI::Sprite UiPicture(const std::string& name) { return ContentSprite::Load("pictures/ui/" + name + ".png"); }

// A round button: a disc of colour with a white icon on it, or the fallback text when the
// content pack has no icon.
ButtonBase* RoundButton(const std::string& name, GameObject* parent, Vector2 centre, float diameter, Color color,
                        const std::string& icon, const std::string& fallback) {
    ButtonBase* button = Pressable(name, parent, centre, {diameter, diameter}, color);
    // The disc sprite makes the square button look round; the colour passed to Pressable tints it.
    button->GetComponent<UI::Image>()->SetSprite(PrefabKit::Disc(128));
    UI::Sprite picture = UiPicture(icon);
    if (picture.texture) {
        // At 56% the icon's corners stay inside the disc: for a diameter of 124 its side is about
        // 69 and its diagonal about 98.
        UI::Image* image = Block("Icon", button->gameObject(), {diameter / 2, diameter / 2},
                                 {diameter * 0.56f, diameter * 0.56f}, Color::white());
        image->SetSprite(picture);
        image->SetPreserveAspect(true);
    } else {
        Label("Label", button->gameObject(), fallback, {diameter / 2, diameter / 2}, {diameter, diameter}, 30,
              Color::white());
    }
    return button;
}

// The on / off mark in the lower right corner of a round switch button.
UI::Image* SwitchMark(ButtonBase* button, float diameter) {
    // For a diameter of 124 the mark is about 52 wide and centred at x 103, so it reaches about 5
    // past the right and lower edges and looks pinned on. The sprite is left to the caller, as it
    // depends on the switch's state.
    float mark = diameter * 0.42f;
    UI::Image* image =
        Block("Mark", button->gameObject(), {diameter - mark * 0.4f, mark * 0.4f}, {mark, mark}, Color::white());
    image->SetPreserveAspect(true);
    return image;
}

// A sprinkle of stars over the night sky.
void Stars(GameObject* parent) {
    const Vector2 stars[] = {{60, 1680}, {230, 1890}, {640, 1880}, {1030, 1690}, {1010, 1900}, {150, 1740},
                             {90, 330},  {300, 262},  {560, 380},  {780, 262},   {1000, 340}};
    int i = 0;
    for (Vector2 at : stars) {
        // Every third star, beginning with the first, is the larger one, which keeps the sky
        // uneven without random numbers.
        float size = (i++ % 3 == 0) ? 14.f : 9.f;
        Block("Star", parent, at, {size, size}, Color(1, 0.95f, 0.7f, 0.8f));
    }
}

// A big feature tile: a coloured card with a light band along its top, the character's round
// badge and the feature's name. Wide tiles put the badge on the left. A tile whose feature is
// not there yet (ready says so once the hub is complete) wears a "Coming soon" ribbon.
ButtonBase* Tile(const std::string& name, GameObject* panel, Vector2 centre, Vector2 size, Color color,
                 const std::string& title, const TileCharacter& character, std::function<bool()> ready = {}) {
    ButtonBase* button = Pressable(name, panel, centre, size, color);
    GameObject* go = button->gameObject();
    Block("Shine", go, {size.x / 2, size.y - 30}, {size.x, 60}, Color(1, 1, 1, 0.16f));
    // A tile counts as wide when its width exceeds 1.8 times its height: 980 by 400 does (limit
    // 720), 480 by 410 does not (limit 738).
    bool wide = size.x > size.y * 1.8f;
    // A wide tile derives the badge from its height, so 400 gives 310 and 340 gives 250. Tall
    // tiles use a fixed 210, centred 245 above the bottom when the tile is 410 high.
    float badge = wide ? size.y - 90 : 210;
    Vector2 badgeAt = wide ? Vector2{badge / 2 + 50, size.y / 2} : Vector2{size.x / 2, size.y - 40 - badge / 2 - 20};
    // Round pictures sit on a round badge: a soft white ring around a light disc.
    Block("Badge", go, badgeAt, {badge + 16, badge + 16}, Color(1, 1, 1, 0.85f))->SetSprite(PrefabKit::Disc(256));
    Block("Art", go, badgeAt, {badge, badge}, Lighter(color, 0.45f))->SetSprite(PrefabKit::Disc(256));
    // Three sources are tried in turn: the character's own picture file, a drawing from the app's
    // pictures, and last the face made of blocks. An empty name or a picture that does not load
    // falls through to the next.
    Engine::TexturePtr picture = character.picture.empty() ? nullptr : Engine::Media::LoadPicture(character.picture);
    UI::Sprite drawn = character.uiPicture.empty() ? UI::Sprite() : UiPicture(character.uiPicture);
    if (picture) {
        // The character's own picture sits on the light badge, above its name.
        UI::Image* portrait =
            Block("Picture", go, badgeAt + Vector2{0, badge * 0.1f}, {badge * 0.7f, badge * 0.7f}, Color::white());
        portrait->SetSprite(UI::Sprite(picture, character.name));
        portrait->SetPreserveAspect(true);
    } else if (drawn.texture) {
        UI::Image* art =
            Block("Picture", go, badgeAt + Vector2{0, badge * 0.1f}, {badge * 0.7f, badge * 0.7f}, Color::white());
        art->SetSprite(drawn);
        art->SetPreserveAspect(true);
    } else {
        Face(go, badgeAt + Vector2{0, badge * 0.12f}, badge);
    }
    UI::Text* nameLabel = Label("Character", go, character.name, badgeAt + Vector2{0, -badge * 0.33f},
                                {badge * 0.74f, badge * 0.2f}, 30, Color(0.15f, 0.10f, 0.30f, 1));
    // Long names ("Wanda the Witch") shrink to fit the badge instead of being cut off.
    nameLabel->SetResizeTextForBestFit(true);
    nameLabel->SetBestFitRange(16, 30);
    // A wide tile's title is centred in the room right of the badge. For 980 by 400 that room
    // starts at 410, so the centre is x 695 and the width 550, running from 420 to 970. A tall
    // tile keeps its title in a strip near the bottom.
    Vector2 titleAt = wide ? Vector2{badge + 100 + (size.x - badge - 100) / 2, size.y / 2} : Vector2{size.x / 2, 70};
    Vector2 titleSize = wide ? Vector2{size.x - badge - 120, size.y} : Vector2{size.x - 20, 110};
    Label("Label", go, title, titleAt, titleSize, wide ? 72 : 60, Color::white());
    // Tiles built without a ready test get neither the ribbon nor its component, so they count as
    // present.
    if (ready) {
        // The offset keeps the ribbon inside the upper right corner: on a 480 by 410 tile it
        // covers x 230 to 470 and y 338 to 402.
        UI::Image* ribbon = Block("ComingSoon", go, {size.x - 130, size.y - 40}, {240, 64}, Palette::kTitle);
        Label("Label", ribbon->gameObject(), "Coming soon", {120, 32}, {230, 60}, 30, Color(0.15f, 0.10f, 0.30f, 1));
        auto* soon = go->AddComponent<ComingSoonRibbon>();
        // The test is stored rather than run here, because the hub may still lack screens that are
        // added after home.
        soon->ready = std::move(ready);
        soon->ribbon = ribbon->gameObject();
    }
    return button;
}

// Whether the hub has the real screen of a feature (not its placeholder).
std::function<bool()> HubHas(Engine::Ref<UIBase> HUD::*screen) {
    // Only the pointer to the member is captured. Hub and screen are looked up at each call, so a
    // screen wired later is noticed, and a missing hub counts as not ready.
    return [screen] {
        HUD* hud = HUD::Instance();
        return hud && !HubPrefab::IsPlaceholder((hud->*screen).Get());
    };
}

// Whether a scene of the app is in the build.
std::function<bool()> SceneBuilt(std::string scene) {
    // A negative index means the scene is not in the build. The name is captured by value, so the
    // test can outlive the string it was made from.
    return [scene] { return Engine::Runtime::Current().BuildIndexOf(scene) >= 0; };
}

// A row of the settings panel: the setting's name and its switch.
SettingSwitch* SwitchRow(const std::string& name, GameObject* card, float y, const std::string& title,
                         std::function<bool()> read, std::function<void()> toggle) {
    // The parts of a row share y and sit side by side on the 880 wide card: the name from x 70 to
    // 530, the switch from 540 to 740, the state word from 755 to 865.
    UI::Text* label =
        Label("Label", card, title, {300, y}, {460, 100}, 48, Color::white(), true, UI::TextAnchor::MiddleLeft);
    (void)label;
    ButtonBase* button = Pressable(name, card, {640, y}, {200, 100}, Color(0.42f, 0.42f, 0.50f, 1));
    button->GetComponent<UI::Image>()->SetSprite(PrefabKit::Disc(128));
    auto* sw = button->gameObject()->AddComponent<SettingSwitch>();
    sw->pill = button->GetComponent<UI::Image>();
    UI::Image* knob = UI::Factory::CreateImage("Knob", button->gameObject());
    // Anchored to the middle of the pill with no offset; at 84 it leaves a margin of 8 above and
    // below in the 100 high switch.
    UI::Factory::Place(knob->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
    knob->SetSprite(PrefabKit::Disc(128));
    // The knob lies over the pill, so it must let touches through to the button beneath.
    knob->SetRaycastTarget(false);
    sw->knob = UI::RectTransform::Of(knob->gameObject());
    sw->state = Label("State", card, "", {810, y}, {110, 80}, 36, Palette::kSubtitle);
    // The switch keeps no setting of its own: read fetches the value and toggle changes it at the
    // source, both supplied by the caller.
    sw->read = std::move(read);
    sw->toggle = std::move(toggle);
    Engine::Ref<SettingSwitch> ref(sw);
    // The listener holds a reference that is tested first, so a press after the switch is gone
    // does nothing.
    Bind(button, [ref] {
        if (ref) ref->Toggle();
    });
    return sw;
}

// An empty object that fills its parent and carries a CanvasGroup, so that a whole tab or screen
// can be faded and closed to touches through one component.
UI::CanvasGroup* Panel(const std::string& name, GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Stretch(go);
    return go->AddComponent<UI::CanvasGroup>();
}

// What sets one tab apart. The word becomes both the button's object name and the sceneName of its
// BottomNavButton, the title is the text shown, and the icon is a picture name for UiPicture, with
// the colour as the stand-by block when there is none.
struct TabSpec {
    const char* word;
    const char* title;
    Color color;
    const char* icon;
};

}  // namespace

// Gives the five characters of the tiles in a fixed order that Build relies on by index: who[0] is
// Santa and who[4] the bat.
std::vector<TileCharacter> TileCharacters() {
    std::vector<TileCharacter> tiles = {"Santa", "Ghost", "Pumpkin", "Witch", "Bat"};
    // The catalogue names its characters and their pictures; until it is loaded the tiles use
    // these names and drawn faces.
    if (ScaryCharacterAsset* characters = ContentCatalogues::Characters()) {
        // Must follow the order of the names above, since both lists are walked with the same
        // index.
        const ScaryCharacter picks[] = {ScaryCharacter::Santa, ScaryCharacter::Ghost, ScaryCharacter::Pumpkin,
                                        ScaryCharacter::Witch, ScaryCharacter::Bat};
        for (size_t i = 0; i < tiles.size(); ++i) {
            auto config = characters->GetConfig(picks[i]);
            // A character the catalogue lacks keeps its default name and no picture, so Tile draws
            // the face for it. An entry with an empty name likewise keeps the default but may
            // still supply a picture.
            if (!config) continue;
            if (!config->nameCharacter.empty()) tiles[i].name = config->nameCharacter;
            // The round icon is preferred because it suits the round badge; the ordinary one fills
            // in when it is not set.
            tiles[i].picture = ContentCatalogues::FileOf(config->roundIcon.IsSet() ? config->roundIcon : config->icon);
        }
    }
    return tiles;
}

GameObject* BuildBottomBar(GameObject* parent) {
    GameObject* barObject = UI::Factory::CreateUIObject("BottomNav", parent);
    // Anchored along the whole lower edge of the parent: the width follows the parent, while the
    // height is 230 with its centre at 115.
    UI::Factory::Place(barObject, {0, 0}, {1, 0}, {0, 115}, {0, 230});
    barObject->AddComponent<UI::Image>()->SetColor(Color(0.07f, 0.05f, 0.17f, 0.96f));
    auto* bar = barObject->AddComponent<BottomNav>();
    bar->cvGroup = barObject->AddComponent<UI::CanvasGroup>();
    const TabSpec tabs[] = {{"Home", "Home", Palette::kVideoCall, "tab_home"},
                            {"Videos", "Videos", Palette::kChat, "tab_videos"},
                            {"Santa", "Santa", Palette::kSanta, "tab_santa"}};
    std::vector<Engine::Ref<BottomNavButton>> navs;
    // The id is also the index into GameModeSelect's gameModes, so adding or moving a tab here
    // means changing that list in Build as well.
    for (int id = 0; id < 3; ++id) {
        const TabSpec& spec = tabs[id];
        UI::Button* button = UI::Factory::CreateButton(spec.word, barObject);
        // Each tab is centred in a third of the 1080 width, at x 180, 540 and 900. With a width of
        // 300 this leaves 60 between neighbours.
        UI::Factory::Place(button->gameObject(), {0, 0}, {0, 0}, {180.f + 360.f * id, 115}, {300, 190});
        auto* background = button->GetComponent<UI::Image>();
        background->SetColor(BottomNavButton::kNormalColor);
        UI::Image* icon = Block("imgIcon", button->gameObject(), {150, 122}, {96, 96}, spec.color);
        UI::Sprite glyph = UiPicture(spec.icon);
        if (glyph.texture) {
            // A white drawing on the tab; the tab's own colour says whether it is selected.
            icon->SetSprite(glyph);
            icon->SetColor(Color::white());
            icon->SetPreserveAspect(true);
        }
        Label("Label", button->gameObject(), spec.title, {150, 40}, {280, 60}, 40, Color::white());
        // The alpha is 0, so the notification dot exists from the start but is not seen.
        UI::Image* noti = Block("imgNoti", button->gameObject(), {240, 160}, {34, 34}, Color(1, 0.2f, 0.25f, 0));
        UI::Image* decor = Block("imageDecor", button->gameObject(), {150, 8}, {200, 12}, Palette::kTitle);
        auto* animation = BottomNavButton::AddIconBounce(icon->gameObject(), 1.15f);
        auto* nav = button->gameObject()->AddComponent<BottomNavButton>();
        nav->sceneName = spec.word;
        // Without the content pack this sprite has no texture, and imgIcon remains a plain block
        // in the tab's colour.
        nav->normalIcon = glyph;
        nav->button = button;
        nav->SetParts({id, icon, noti, background, animation, decor});
        navs.emplace_back(nav);
    }
    bar->SetButtons(navs);
    return barObject;
}

void CoverBarWithSettings(HomeUI* home, GameObject* bar) {
    // Covers the full 1080 by 230 of the bar, so a touch on it closes the settings instead of
    // changing the tab.
    ButtonBase* veil = Pressable("popupSettingBar", bar, {540, 115}, {1080, 230}, Color(0, 0, 0, 0.6f));
    // The veil starts in the same state as the settings panel. That is read from popupSetting,
    // which Build assigns; with no panel the veil starts hidden.
    veil->gameObject()->SetActive(home->popupSetting && home->popupSetting->activeSelf());
    home->popupSettingBar = veil->gameObject();
    Engine::Ref<HomeUI> self(home);
    Bind(veil, [self] {
        if (self) self->OnClickSetting(false);
    });
}

HomeUI* Build(GameObject* hud) {
    UI::CanvasGroup* group = Panel("Home", hud);
    // Home is built invisible and lets touches through, so nothing shows or reacts until the
    // screen is opened.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    GameObject* root = group->gameObject();
    auto* background = root->AddComponent<UI::Image>();
    background->SetColor(Palette::kNight);

    Block("Header", root, {540, 1785}, {1080, 270}, Palette::kHeader);
    Stars(root);
    Label("Title", root, "Nocturo", {430, 1815}, {560, 130}, 100, Palette::kTitle);
    Label("Subtitle", root, "Who will you prank today?", {540, 1690}, {1000, 70}, 46, Palette::kSubtitle, false);

    auto* home = root->AddComponent<HomeUI>();
    home->Group = group;
    // The round buttons of the header: settings on the left; music and message popups on the
    // right, each with its on / off mark.
    UI::Sprite markOn = UiPicture("mark_on"), markOff = UiPicture("mark_off");
    // Both marks must be there, otherwise coloured swatches serve for on and off alike; a picture
    // paired with a swatch would not read as one switch.
    if (markOn.texture && markOff.texture) home->SetSwitchPictures(markOn, markOff, markOn, markOff);
    else
        home->SetSwitchPictures(Swatch("notiOn", Palette::kSwitchOn), Swatch("notiOff", Palette::kSwitchOff),
                                Swatch("soundOn", Palette::kSwitchOn), Swatch("soundOff", Palette::kSwitchOff));
    constexpr float kRound = 124;
    ButtonBase* music = RoundButton("btnSoundBG", root, {800, 1815}, kRound, Palette::kPanel, "btn_music", "Music");
    // btnSoundBG holds the small mark, not the button itself, because the mark is the image that
    // changes with the setting.
    home->btnSoundBG = SwitchMark(music, kRound);
    ButtonBase* noti = RoundButton("btnNoti", root, {955, 1815}, kRound, Palette::kPanel, "btn_popups", "Popups");
    UI::Image* notiImage = SwitchMark(noti, kRound);
    // Drawn as on to begin with, which agrees with the hub's isSpawnMessagePopup starting as true.
    notiImage->SetSprite(markOn.texture ? markOn : Swatch("notiOn", Palette::kSwitchOn));
    ButtonBase* setting = RoundButton("btnSetting", root, {95, 1815}, kRound, Palette::kPanel, "btn_settings", "...");
    Engine::Ref<HomeUI> self(home);
    // The reference to the music mark is used twice: by this header button and by the music row of
    // the settings, so that both act on the same image.
    Engine::Ref<UI::Image> musicImage = home->btnSoundBG, notiRef(notiImage);
    Bind(music, [self, musicImage] {
        if (self) self->ClickToggleSound(musicImage.Get());
    });
    Bind(noti, [self, notiRef] {
        if (self) self->ClickToggleMessage(notiRef.Get());
    });
    Bind(setting, [self] {
        if (self) self->OnClickSetting(true);
    });

    // The tab panels.
    GameObject* modes = UI::Factory::CreateUIObject("GameModes", root);
    UI::Factory::Stretch(modes);
    auto* select = modes->AddComponent<GameModeSelect>();
    // The names and pictures are read once here, as they stand when home is built.
    const std::vector<TileCharacter> who = TileCharacters();

    GameObject* features = Panel("HomePanel", modes)->gameObject();
    // The five tiles of this panel are handed to HomeUI and get no action here, unlike those of
    // the other two tabs. The upper four form a grid: columns cover x 50 to 530 and 550 to 1030,
    // and rows 440 apart leave 30 between tiles 410 high.
    home->btnVideoCall =
        Tile("btnVideoCall", features, {290, 1410}, {480, 410}, Palette::kVideoCall, "Video Call", who[0]);
    home->btnVoiceCall =
        Tile("btnVoiceCall", features, {790, 1410}, {480, 410}, Palette::kVoiceCall, "Voice Call", who[1]);
    // Chat, knock door and sounds carry a readiness test because the hub may hold only a
    // placeholder for them; the two call tiles have none and show no ribbon.
    home->btnMessage =
        Tile("btnMessage", features, {290, 970}, {480, 410}, Palette::kChat, "Chat", who[2], HubHas(&HUD::Chat));
    home->btnKnockDoor = Tile("btnKnockDoor", features, {790, 970}, {480, 410}, Palette::kKnockDoor, "Knock Door",
                              who[3], HubHas(&HUD::KnockDoorScreen));
    home->btnSound = Tile("btnSound", features, {540, 555}, {980, 340}, Palette::kSounds, "Prank Sounds", who[4],
                          HubHas(&HUD::Sound));
    Label("Hint", features, "Tap a tile to start the fun!", {540, 320}, {1000, 70}, 42, Palette::kSubtitle, false);

    GameObject* videos = Panel("VideosPanel", modes)->gameObject();
    Bind(Tile("OpenTobrinVideo", videos, {540, 1400}, {980, 400}, Palette::kChat, "Character Videos", who[1],
              SceneBuilt("TobrinVideo")),
         [self] {
             if (self) self->OpenTobrinVideo();
         });
    // The alphabet menu, through the chooser's video entry.
    ButtonBase* alphabet = Tile("homeBtn", videos, {540, 960}, {980, 400}, Palette::kKnockDoor, "ABC Videos",
                                TileCharacter::Drawn("ABC", "letter"), SceneBuilt(GameModeChose::CALL));
    // The chooser takes four buttons and this panel has only the first. The Santa panel adds a
    // chooser of its own with only the second, so the two do not share buttons.
    videos->AddComponent<GameModeChose>()->SetButtons(alphabet, nullptr, nullptr, nullptr);
    Bind(Tile("OpenMyVideoScene", videos, {540, 520}, {980, 400}, Palette::kVoiceCall, "My Videos",
              TileCharacter::Drawn("You!", "my_videos"), HubHas(&HUD::MyVideo)),
         [self] {
             if (self) self->OpenMyVideoScene();
         });

    GameObject* santa = Panel("SantaPanel", modes)->gameObject();
    // Calling at once and scheduling have no readiness test, so these tiles never wear the ribbon;
    // the letter below depends on its scene being in the build.
    Bind(Tile("OpenCallScene", santa, {540, 1360}, {980, 400}, Palette::kSanta, "Call Santa Now", who[0]), [self] {
        if (self) self->OpenCallScene(0);
    });
    Bind(Tile("OpenRequestScene", santa, {540, 920}, {980, 400}, Palette::kVideoCall, "Schedule a Call",
              TileCharacter::Drawn("Later", "later")),
         [self] {
             if (self) self->ScheduleSantaCall();
         });
    ButtonBase* letter = Tile("letterBtn", santa, {540, 480}, {980, 400}, Palette::kKnockDoor, "Letter to Santa",
                              TileCharacter::Drawn("Dear Santa", "letter"), SceneBuilt("Letter"));
    santa->AddComponent<GameModeChose>()->SetButtons(nullptr, letter, nullptr, nullptr);
    // The order is the contract with the bottom bar: index 0 is Home, 1 is Videos and 2 is Santa,
    // as in the tabs of BuildBottomBar. A swap here would open the wrong panel without any error.
    select->gameModes = {features->GetComponent<UI::CanvasGroup>(), videos->GetComponent<UI::CanvasGroup>(),
                         santa->GetComponent<UI::CanvasGroup>()};

    // The settings panel: a dimmed backdrop that closes it, and a card with the switches of the
    // user save (music, sound effects, vibration) and the privacy-options button.
    ButtonBase* popup = Pressable("popupSetting", root, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f));
    // Added to the root after the header and the tab panels, so as a later sibling it is drawn
    // over them. The bar is a separate object, which is why CoverBarWithSettings gives it a veil.
    home->popupSetting = popup->gameObject();
    Bind(popup, [self] {
        if (self) self->OnClickSetting(false);
    });
    UI::Image* cardImage = Block("Card", popup->gameObject(), {540, 1000}, {880, 1040}, Palette::kPanel, true);
    GameObject* card = cardImage->gameObject();
    Label("Title", card, "Settings", {440, 950}, {800, 100}, 64, Palette::kTitle);
    // The user data is fetched again at each use instead of being captured, so the switches follow
    // the current data. While there is none, every row reads as off and the sound and vibration
    // toggles do nothing.
    auto user = [] { return Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>(); };
    // Music goes through HomeUI rather than straight to the user data, because the mark in the
    // header has to change along with it.
    SwitchRow(
        "switchMusic", card, 810, "Music", [user] { return user() && user()->HasMusic(); },
        [self, musicImage] {
            if (self) self->ClickToggleSound(musicImage.Get());
        });
    // Sound effects and vibration have no second control on the home screen, so their toggles
    // simply write the opposite of the stored value.
    SwitchRow(
        "switchSound", card, 680, "Sound effects", [user] { return user() && user()->HasSound(); },
        [user] {
            if (user()) user()->SetSound(!user()->HasSound());
        });
    SwitchRow(
        "switchVibration", card, 550, "Vibration", [user] { return user() && user()->HasVibration(); },
        [user] {
            if (user()) user()->SetVibration(!user()->HasVibration());
        });
    ButtonBase* privacy = Pressable("_privacyButton", card, {440, 370}, {640, 130}, Palette::kChat);
    Label("Label", privacy->gameObject(), "Privacy options", {320, 65}, {640, 130}, 46, Color::white());
    // The button is passed to HomeUI without an action, since what it opens is not decided in this
    // builder.
    home->SetPrivacyButton(privacy);
    ButtonBase* close = Pressable("btnCloseSetting", card, {440, 170}, {640, 130}, Palette::kVoiceCall);
    Label("Label", close->gameObject(), "Close", {320, 65}, {640, 130}, 46, Color::white());
    // The same call as a tap on the backdrop or on the veil over the bar, so the ways out of the
    // settings behave alike.
    Bind(close, [self] {
        if (self) self->OnClickSetting(false);
    });

    return home;
}

}  // namespace HomePrefab
