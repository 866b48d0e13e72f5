/*
 * Puts the whole knock-door screen together in code, from the video surface up to the cards of the
 * door list. Build works from back to front: the door picture with its player, the tap area, the
 * sparks and the hint, the top bar, the notice, then the door list and the end card. The
 * KnockDoorScreen component comes last, because it finds most of its parts by type or by object
 * name among the children made before it. One texture is shared by the picture, the player and the
 * screen. The onClick handlers hold a Ref to their target and check it before each call.
 */
#include "knockdoor/KnockDoorPrefab.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "knockdoor/KnockDoorItem.h"
#include "knockdoor/KnockDoorLevelScreen.h"
#include "knockdoor/KnockDoorScreen.h"
#include "knockdoor/PopupEndVideoKnockDoor.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"

namespace KnockDoorPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

using PrefabKit::Block;
using PrefabKit::Label;
using PrefabKit::Pressable;

namespace Palette {
using namespace PrefabKit::Palette;
constexpr Color kPurple{0.62f, 0.20f, 0.95f, 1};  // the selected tab's label
constexpr Color kDoorCard{0.30f, 0.20f, 0.52f, 1};
constexpr Color kHeart{1.0f, 0.30f, 0.45f, 1};
constexpr Color kBar{0.10f, 0.08f, 0.24f, 0.78f};
// Shared by the lock over a card's picture and the dim behind the end card; a change shows in
// both.
constexpr Color kDim{0.05f, 0.03f, 0.14f, 0.62f};
constexpr Color kKnock{1.0f, 0.80f, 0.40f, 1};
}  // namespace Palette

// Build takes both the bar and the tap area from this height: 1920 - 240 leaves the lower 1680
// units for taps, and the bar starts exactly there.
constexpr float kTopBar = 240;
// DoorCard derives its widths from this, but places the picture and the name at fixed heights, so
// a new card height needs those numbers looked at too.
constexpr Vector2 kCardSize{470, 500};

// A heart of the given colour: filled, or only its outline.
UI::Sprite Heart(const std::string& name, Color color, bool filled) {
    constexpr int kPixels = 128;
    auto texture = std::make_shared<Engine::Texture>(kPixels, kPixels);
    texture->SetName(name);
    std::vector<uint8_t>& rgba = texture->MutablePixels();
    // True on and within the curve (x^2 + y^2 - 1)^3 = x^2 * y^3. At x = 0 it holds for y from -1
    // to 1, which are the lower tip and the notch between the lobes.
    auto inside = [](float x, float y) {
        float a = x * x + y * y - 1;
        return a * a * a - x * x * y * y * y <= 0;
    };
    for (int py = 0; py < kPixels; ++py) {
        // Samples each pixel at its middle: px 0 gives x of about -1.29 and px 127 about 1.29, so
        // the shape, a little over 2 wide, keeps a clear margin on both sides.
        for (int px = 0; px < kPixels; ++px) {
            // Texture rows run from the top; the heart's formula has y up.
            float x = (px + 0.5f) / kPixels * 2.6f - 1.3f;
            float y = 1.25f - (py + 0.5f) / kPixels * 2.6f;
            bool in = inside(x, y);
            // The outline is the full heart minus a copy at four fifths of its size, raised by
            // 0.08. On the middle line the copy runs from -0.72 to 0.88, which leaves a rim of
            // 0.28 at the lower tip and 0.12 at the notch.
            if (!filled && in) in = !inside(x * 1.25f, (y - 0.08f) * 1.25f);
            uint8_t* p = &rgba[(static_cast<size_t>(py) * kPixels + px) * 4];
            // Clear pixels carry the heart's colour too and differ only in alpha, so blending
            // across the edge brings in no other hue.
            p[0] = static_cast<uint8_t>(color.r * 255);
            p[1] = static_cast<uint8_t>(color.g * 255);
            p[2] = static_cast<uint8_t>(color.b * 255);
            p[3] = in ? 255 : 0;
        }
    }
    return UI::Sprite(texture, name);
}

// A pointing hand made of rounded blocks: the palm and the raised finger.
void Hand(GameObject* parent, Vector2 centre) {
    // The blocks overlap, so the hand reads as one shape: the palm reaches from 90 below the
    // centre to 30 above it, the finger from 0 to 120 above, and the cuff from 118 to 82 below.
    UI::Image* palm = Block("Palm", parent, centre + Vector2{0, -30}, {130, 120}, Color::white());
    palm->SetSprite(PrefabKit::Disc(128));
    UI::Image* finger = Block("Finger", parent, centre + Vector2{-18, 60}, {44, 120}, Color::white());
    (void)finger;
    UI::Image* tip = Block("Tip", parent, centre + Vector2{-18, 120}, {44, 44}, Color::white());
    tip->SetSprite(PrefabKit::Disc(64));
    Block("Cuff", parent, centre + Vector2{0, -100}, {110, 36}, Palette::kOrange);
}

// The hint over the door: a pulsing hand above "Tap to open!".
GameObject* TapHint(GameObject* parent, Vector2 centre) {
    // The screen finds this object by the name TapHolder and scales it for the pulse, so the glow,
    // the hand and the pill are its children and beat together.
    GameObject* hint = UI::Factory::CreateUIObject("TapHolder", parent);
    UI::Factory::Place(hint, {0, 0}, {0, 0}, centre, {520, 420});
    UI::Image* glow = Block("Glow", hint, {260, 270}, {300, 300}, Color(1, 0.85f, 0.4f, 0.35f));
    glow->SetSprite(PrefabKit::Disc(128));
    Hand(hint, {260, 270});
    UI::Image* pill = Block("Pill", hint, {260, 60}, {500, 110}, Palette::kBar);
    Label("Label", pill->gameObject(), "Tap to open!", {250, 55}, {500, 110}, 60, Palette::kTitle);
    return hint;
}

// The sparks of one knock. The screen takes the first particle system among its children as its
// knock effect, so another one placed before this would be played instead.
UI::ParticleSystem* KnockBurst(GameObject* parent, Vector2 centre) {
    return PrefabKit::Sparks("KnockDoorFX", parent, centre, {200, 200},
                             {.burst = 18,
                              .duration = 0.45f,
                              .lifetime = {0.3f, 0.5f},
                              .speed = {350, 650},
                              .size = {18, 36},
                              .color = Palette::kKnock});
}

// A door card of the list: Icon / ImageIcon / btnLock and the door's Name under the picture.
GameObject* DoorCard(GameObject* parent) {
    UI::Image* card = UI::Factory::CreateImage("KnockDoorItem", parent);
    UI::Factory::Place(card->gameObject(), {0, 1}, {0, 1}, {kCardSize.x / 2, -kCardSize.y / 2}, kCardSize);
    card->SetColor(Palette::kDoorCard);
    GameObject* row = card->gameObject();
    auto* button = row->AddComponent<UI::Button>();
    Block("Shine", row, {kCardSize.x / 2, kCardSize.y - 18}, {kCardSize.x, 36}, Color(1, 1, 1, 0.12f));
    // A plain door drawn on the card shows through where a clone has no picture of its own.
    Block("DoorShape", row, {kCardSize.x / 2, 290}, {220, 300}, PrefabKit::Lighter(Palette::kDoorCard, 0.2f));
    GameObject* icon = UI::Factory::CreateUIObject("Icon", row);
    // With a card width of 470 the picture is 430 by 370 and, centred at 290, fills heights 105 to
    // 475; the name below it ends at 95.
    const Vector2 pictureSize{kCardSize.x - 40, 370};
    UI::Factory::Place(icon, {0, 0}, {0, 0}, {kCardSize.x / 2, 290}, pictureSize);
    UI::Image* picture = Block("ImageIcon", icon, pictureSize * 0.5f, pictureSize, Color::white());
    picture->SetPreserveAspect(true);
    // The lock dims the picture and is itself the unlock button.
    UI::Image* lock = Block("btnLock", picture->gameObject(), pictureSize * 0.5f, pictureSize, Palette::kDim, true);
    auto* unlock = lock->gameObject()->AddComponent<UI::Button>();
    PrefabKit::Padlock(lock->gameObject(), pictureSize * 0.5f + Vector2{0, 30});
    Label("Hint", lock->gameObject(), "Watch an ad", {pictureSize.x / 2, 70}, {pictureSize.x, 56}, 34, Palette::kTitle);
    UI::Text* name = Label("Name", row, "", {kCardSize.x / 2, 55}, {kCardSize.x - 30, 80}, 42, Color::white());
    name->SetResizeTextForBestFit(true);
    name->SetBestFitRange(26, 42);
    auto* item = row->AddComponent<KnockDoorItem>();
    Engine::Ref<KnockDoorItem> self(item);
    button->onClick.AddListener(item, [self] {
        if (self) self->OnBtnClick();
    });
    unlock->onClick.AddListener(item, [self] {
        if (self) self->OnBtnUnlock();
    });
    return row;
}

// A pill tab of the list: its label is the tab's first text.
UI::RectTransform* Tab(const std::string& name, GameObject* parent, float centreX, const std::string& text,
                       UI::Button** button) {
    // The caller gets two things: the tab's rectangle as the result and its button through the
    // pointer, which must not be null.
    UI::Image* tab = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(tab->gameObject(), {0, 0.5f}, {0, 0.5f}, {centreX, 0}, {540, 150});
    // Fully clear, so the marker made before the tabs shows behind the label.
    tab->SetColor(Color(1, 1, 1, 0));
    *button = tab->gameObject()->AddComponent<UI::Button>();
    Label("Label", tab->gameObject(), text, {270, 75}, {480, 110}, 50, Color::white());
    return UI::RectTransform::Of(tab->gameObject());
}

// Where the marker rests under a tab.
UI::RectTransform* Rest(const std::string& name, GameObject* parent, float centreX) {
    // Takes the same centreX as the tab it belongs to, 270 or 810, the middles of the two halves
    // of a 1080 wide row; if the two numbers part, the marker stops beside its tab.
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    return UI::Factory::Place(go, {0, 0.5f}, {0, 0.5f}, {centreX, 0}, {10, 10});
}

// Builds the door list, clear and letting touches through until it is opened, and wires its fields
// and buttons. The list component is added after its children, and its fields are set straight
// after that.
KnockDoorLevelScreen* DoorList(GameObject* screenObject) {
    GameObject* go = UI::Factory::CreateUIObject("KnockDoorLevelScreen", screenObject);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    UI::Image* background = UI::Factory::CreateImage("Background", go);
    UI::Factory::Stretch(background->gameObject());
    background->SetColor(Palette::kNight);
    GameObject* back = background->gameObject();

    // The tabs along the top; the areas' heights are set when the list opens.
    UI::Image* top = UI::Factory::CreateImage("TopArea", back);
    UI::Factory::Place(top->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 192}, {0.5f, 1});
    top->SetColor(Palette::kHeader);
    Block("Track", top->gameObject(), {540, 96}, {1000, 130}, Palette::kInk);
    GameObject* tabs = UI::Factory::CreateUIObject("Tabs", top->gameObject());
    UI::Factory::Place(tabs, {0, 0}, {1, 0}, {0, 96}, {0, 150});
    // Made before the tabs so that it is drawn under their labels; it starts on the all-doors tab,
    // at 270.
    UI::Image* marker = Block("Selected", tabs, {270, 75}, {480, 120}, Color::white());
    UI::Button* allButton = nullptr;
    UI::Button* favouriteButton = nullptr;
    UI::RectTransform* allTab = Tab("ButtonAllDoor", tabs, 270, "All doors", &allButton);
    UI::RectTransform* favouriteTab = Tab("ButtonFavorite", tabs, 810, "Favourites", &favouriteButton);

    GameObject* bottom = UI::Factory::CreateUIObject("BottomArea", back);
    UI::Factory::Place(bottom, {0, 0}, {1, 0}, {0, 0}, {0, 1709}, {0.5f, 0});
    GameObject* items = UI::Factory::CreateUIObject("ItemArea", bottom);
    UI::Factory::Place(items, {0, 1}, {1, 1}, {0, 0}, {0, 959}, {0.5f, 1});
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView("Scroll View", items);
    // Relative to the item area: 140 shorter and moved down by 70, so it ends flush with the lower
    // edge whatever height the area is given. At 959 it is 819 high, and the header fills the 140
    // above it.
    UI::Factory::Place(scroll->gameObject(), {0, 0}, {1, 1}, {0, -70}, {0, -140});
    GameObject* header = UI::Factory::CreateUIObject("Header", items);
    UI::Factory::Place(header, {0, 1}, {1, 1}, {0, -70}, {0, 140});
    ButtonBase* close = Pressable("btnBack", header, {115, 70}, {180, 110}, Palette::kGreen, "Back", 46);
    Label("Title", header, "Pick a door", {600, 70}, {700, 110}, 64, Palette::kTitle);
    GameObject* ads = UI::Factory::CreateUIObject("AdsArea", bottom);
    UI::Factory::Place(ads, {0, 0}, {1, 0}, {0, 0}, {0, KnockDoorLevelScreen::kHintHeight}, {0.5f, 0});
    Label("Hint", ads, "Knock knock... who is there?", {540, KnockDoorLevelScreen::kHintHeight / 2}, {1000, 70}, 40,
          Palette::kSubtitle, false);

    auto* list = go->AddComponent<KnockDoorLevelScreen>();
    list->Group = group;
    list->SpawnPrefabs = std::make_shared<Engine::Prefab>("KnockDoorItem", DoorCard);
    list->alldoorParent = allTab;
    list->favoriteParent = favouriteTab;
    list->alldoorPosition = Rest("AllDoorPosition", tabs, 270);
    list->favoritePosition = Rest("FavoritePosition", tabs, 810);
    list->tfSelected = UI::RectTransform::Of(marker->gameObject());
    marker->SetColor(Color(1, 1, 1, 0.92f));
    Engine::Ref<KnockDoorLevelScreen> self(list);
    allButton->onClick.AddListener(list, [self] {
        if (self) self->ClickAllDoor();
    });
    favouriteButton->onClick.AddListener(list, [self] {
        if (self) self->ClickFavoriteDoor();
    });
    close->OnPress(list, &KnockDoorLevelScreen::PhysicalBack);
    return list;
}

// Builds the card shown after the video. Like the door list it starts clear and without blocking
// touches, so it can lie over the screen from the start without taking taps from the door.
PopupEndVideoKnockDoor* EndCard(GameObject* screenObject) {
    GameObject* go = UI::Factory::CreateUIObject("PopupEndVideoKnockDoor", screenObject);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    // The dim catches the taps that miss the card, so the door under it takes none.
    UI::Image* dim = UI::Factory::CreateImage("Dim", go);
    UI::Factory::Stretch(dim->gameObject());
    dim->SetColor(Palette::kDim);
    UI::Image* card = Block("Card", go, {540, 1230}, {900, 860}, Palette::kPanel);
    GameObject* c = card->gameObject();
    Block("Shine", c, {450, 830}, {900, 60}, Color(1, 1, 1, 0.12f));
    Label("Title", c, "The door is open!", {450, 730}, {840, 130}, 76, Palette::kTitle);
    ButtonBase* replay = Pressable("ClickReplay", c, {450, 540}, {720, 150}, Palette::kOrange, "Play again", 60);
    ButtonBase* next = Pressable("ClickNextDoor", c, {450, 350}, {720, 150}, Palette::kBlue, "Next door", 60);
    ButtonBase* home = Pressable("btnBack", c, {450, 160}, {720, 150}, Palette::kGreen, "Home", 60);
    auto* popup = go->AddComponent<PopupEndVideoKnockDoor>();
    popup->Group = group;
    replay->OnPress(popup, &PopupEndVideoKnockDoor::ClickReplay);
    next->OnPress(popup, &PopupEndVideoKnockDoor::ClickNextDoor);
    home->OnPress(popup, &PopupEndVideoKnockDoor::PhysicalBack);
    return popup;
}

}  // namespace

// Returns the screen component of a page made under hud. Objects made later lie over earlier ones,
// so the order of the steps decides what covers what and which part gets a tap.
UIBase* Build(GameObject* hud) {
    GameObject* go = PrefabKit::Page("KnockDoorScreen", hud);
    auto* audio = go->AddComponent<Engine::Media::AudioSource>();
    audio->SetPlayOnAwake(false);

    // The door video over the whole screen.
    GameObject* door = UI::Factory::CreateUIObject("Door", go);
    UI::Factory::Stretch(door);
    auto* picture = door->AddComponent<UI::RawImage>();
    picture->SetRaycastTarget(false);
    // Made without a size here; the video player draws into it, the picture shows it, and
    // ReleaseRenderTexture shrinks the same object to nothing.
    auto target = std::make_shared<Engine::Texture>();
    target->SetName("KnockDoor");
    picture->SetTexture(target);
    auto* player = door->AddComponent<Engine::Media::VideoPlayer>();
    player->SetTargetTexture(target);
    // The video has to run out once for the end card to come up; a looping one would start again.
    player->SetLooping(false);

    // The tap area: the whole door below the top bar, down to its step (the banner and the
    // MREC take their own room below the hub).
    UI::Image* tapArea = UI::Factory::CreateImage("ClickPlayVideo", go);
    const float tapHeight = 1920 - kTopBar;
    UI::Factory::Place(tapArea->gameObject(), {0, 0}, {1, 0}, {0, tapHeight / 2}, {0, tapHeight});
    // All but clear: it shows nothing over the door, yet counts as shown for a finger.
    tapArea->SetColor(Color(1, 1, 1, 1.0f / 255));
    auto* tap = tapArea->gameObject()->AddComponent<UI::Button>();
    KnockBurst(go, {540, 1150});
    // Over the tap area but catching nothing, so a tap on the hint opens the door.
    GameObject* hint = TapHint(go, {540, 1000});
    // Hidden until KnockDoorEffect shows it at the first knock.
    hint->SetActive(false);

    // The top bar: back, the door list, the favourite heart.
    UI::Image* bar = Block("TopBar", go, {540, 1920 - kTopBar / 2}, {1080, kTopBar}, Palette::kBar);
    ButtonBase* back = Pressable("btnBack", bar->gameObject(), {125, 120}, {200, 130}, Palette::kGreen, "Back", 50);
    ButtonBase* list =
        Pressable("ClickListLevel", bar->gameObject(), {600, 120}, {380, 130}, Palette::kBlue, "All doors", 50);
    ButtonBase* heart = Pressable("imageFavorite", bar->gameObject(), {955, 120}, {150, 140}, Color::white());
    UI::Image* notice = Block("TextAddToCollection", go, {540, 1560}, {760, 110}, Palette::kHeart);
    Label("Label", notice->gameObject(), "Added to favourites!", {380, 55}, {760, 110}, 52, Color::white());
    // ClickFavorite takes an active notice as one still counting down, so it has to start
    // inactive. FindTextAddToCollection looks it up by its name.
    notice->gameObject()->SetActive(false);

    KnockDoorLevelScreen* doorList = DoorList(go);
    PopupEndVideoKnockDoor* endCard = EndCard(go);
    (void)doorList;
    (void)endCard;

    // The parts the table of the screen names are left for it to find when it wakes.
    auto* screen = go->AddComponent<KnockDoorScreen>();
    PrefabKit::AttachGroup(screen);
    screen->renderTexture = target;
    screen->heartOn = Heart("HeartOn", Palette::kHeart, true);
    screen->heartOff = Heart("HeartOff", Palette::kHeart, false);
    // The empty heart is only a start: the true state is known once SetDoor has a door to look up.
    screen->imageFavorite = heart->GetComponent<UI::Image>();
    screen->imageFavorite->SetSprite(screen->heartOff);
    screen->imageFavorite->SetPreserveAspect(true);
    Engine::Ref<KnockDoorScreen> self(screen);
    tap->onClick.AddListener(screen, [self] {
        if (self) self->ClickPlayVideo();
    });
    back->OnPress(screen, &KnockDoorScreen::OnClickBack);
    list->OnPress(screen, &KnockDoorScreen::ClickListLevel);
    heart->OnPress(screen, &KnockDoorScreen::ClickFavorite);
    return screen;
}

}  // namespace KnockDoorPrefab
