/*
 * Builds two pages in code, a scrolling list of sound tiles and a player, and returns the screen
 * component of each. BuildList hands its screen the tile and ad-row builders as prefabs, while
 * BuildPlayer creates the whole page at once. In both, the objects come first, then the screen
 * component, and then the listeners that need it. The small pictures (play mark, arrow, loop
 * switch) are computed pixel by pixel, so they need no image files. Object names matter, since
 * components such as DropdownTimer and LoopingSound find their parts by name.
 */
#include "soundboard/SoundBoardPrefab.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/native/NativeAdsAdSound.h"
#include "calls/pickers/CharacterPickerPrefab.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Mask.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/AudioSource.h"
#include "soundboard/DropdownTimer.h"
#include "soundboard/LoopingSound.h"
#include "soundboard/SoundItem.h"
#include "soundboard/SoundScreen.h"
#include "soundboard/SoundSelectUI.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"

namespace SoundBoardPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

using PrefabKit::Block;
using PrefabKit::Label;
using PrefabKit::Pressable;

namespace Palette {
using namespace PrefabKit::Palette;
constexpr Color kPink{1.0f, 0.36f, 0.56f, 1};
constexpr Color kBadge{1.0f, 1.0f, 1.0f, 0.88f};
constexpr Color kDim{0.05f, 0.03f, 0.14f, 0.62f};
constexpr Color kGlow{1.0f, 0.55f, 0.75f, 0.35f};
constexpr Color kSparkle{1.0f, 0.90f, 0.45f, 1};
constexpr Color kOff{0.45f, 0.42f, 0.60f, 1};
constexpr Color kBar{0.10f, 0.08f, 0.24f, 0.78f};
}  // namespace Palette

constexpr float kTopHeight = 240;
// The strip under the tiles with the list's hint. The banner and the MREC take their own room
// below the whole hub, so the tiles need not leave any for them.
constexpr float kAdsHeight = 120;
constexpr Vector2 kTileSize{320, 400};
constexpr float kDiscSize = 270;
// Smaller than the disc, which leaves a margin of (270 - 210) / 2 = 30 around the picture.
constexpr float kPictureSize = 210;

// A picture of size pixels made by shade(x, y) in 0..1 (y up), giving the alpha of a white
// pixel; tint it with the image colour.
template <class Shade>
UI::Sprite Drawn(const std::string& name, int width, int height, Shade shade) {
    auto texture = std::make_shared<Engine::Texture>(width, height);
    texture->SetName(name);
    std::vector<uint8_t>& rgba = texture->MutablePixels();
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            // Samples the middle of each pixel. Rows are counted from the top while shade expects
            // y to grow upward, hence the 1 minus: in a picture 96 high, row 0 has y of about
            // 0.995.
            float x = (px + 0.5f) / width, y = 1 - (py + 0.5f) / height;
            uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
            p[0] = p[1] = p[2] = 255;
            // Clamping first keeps the product within a byte, and the added 0.5 rounds to the
            // nearest value: 0.5 becomes 128 and 1 stays 255.
            p[3] = static_cast<uint8_t>(std::clamp(shade(x, y), 0.0f, 1.0f) * 255 + 0.5f);
        }
    }
    return UI::Sprite(texture, name);
}

// A triangle pointing right, the play mark.
UI::Sprite Triangle() {
    // Drawn on the first call only; later calls return the same sprite.
    static const UI::Sprite made = Drawn("PlayMark", 96, 96, [](float x, float y) {
        // The distance to the nearer of the top and bottom edges: 0.5 at mid-height, 0 at the
        // edges. The right border therefore runs from 0.12 at the top and bottom to 0.12 + 0.5 *
        // 1.6 = 0.92 in the middle, which makes the point.
        float half = 0.5f - std::abs(y - 0.5f);
        return (x > 0.12f && x < 0.12f + half * 1.6f) ? 1.0f : 0.0f;
    });
    return made;
}

// The loop switch: a rounded track with its knob on the right (on, with a tick) or on the left.
UI::Sprite Switch(bool on) {
    const Color track = on ? Palette::kGreen : Palette::kOff;
    auto texture = std::make_shared<Engine::Texture>(128, 64);
    texture->SetName(on ? "LoopOn" : "LoopOff");
    std::vector<uint8_t>& rgba = texture->MutablePixels();
    // The knob sits on the centre of one of the track's round ends. Its radius of 26 against the
    // track's 32 leaves a rim of 6 pixels in the track's colour.
    const float knobX = on ? 96 : 32;
    for (int py = 0; py < 64; ++py) {
        for (int px = 0; px < 128; ++px) {
            float x = px + 0.5f, y = py + 0.5f;
            // The track: a rectangle with round ends.
            float cx = std::clamp(x, 32.0f, 96.0f);
            // cx is the nearest point on the track's centre line, so the distance to it gives
            // straight sides and round ends in one formula. The clamp softens the border over one
            // pixel: at (64.5, 0.5) the distance is 31.5, which leaves 0.5. Rows are not flipped
            // as in Drawn, because the shape is the same upside down.
            float inTrack = std::clamp(32 - std::hypot(x - cx, y - 32), 0.0f, 1.0f);
            float inKnob = std::clamp(26 - std::hypot(x - knobX, y - 32), 0.0f, 1.0f);
            uint8_t* p = &rgba[(static_cast<size_t>(py) * 128 + px) * 4];
            Color c = inKnob > 0 ? Color::white() : track;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            // Taking the larger of the two keeps the knob's soft border opaque where it lies on
            // the track; the knob's own coverage alone would cut a faint see-through ring there.
            p[3] = static_cast<uint8_t>(std::max(inTrack, inKnob) * 255);
        }
    }
    return UI::Sprite(texture, on ? "LoopOn" : "LoopOff");
}

// --- The list.

// A round tile: Icon (the badge) / ImageIcon (the picture) / btnLock, and the Name below.
GameObject* SoundTile(GameObject* parent) {
    GameObject* tile = UI::Factory::CreateUIObject("SoundItem", parent);
    UI::Factory::Place(tile, {0, 1}, {0, 1}, {kTileSize.x / 2, -kTileSize.y / 2}, kTileSize);
    auto* tileImage = tile->AddComponent<UI::Image>();
    tileImage->SetColor(Color(1, 1, 1, 0.01f));  // catches the finger over the whole tile
    auto* button = tile->AddComponent<UI::Button>();
    GameObject* icon = UI::Factory::CreateUIObject("Icon", tile);
    // The centre is at 400 - 135 - 10 = 255, so the disc spans 120 to 390. The name below, centred
    // at 55 and 80 high, ends at 95 and does not touch it.
    UI::Factory::Place(icon, {0, 0}, {0, 0}, {kTileSize.x / 2, kTileSize.y - kDiscSize / 2 - 10},
                       {kDiscSize, kDiscSize});
    UI::Image* badge = Block("Badge", icon, {kDiscSize / 2, kDiscSize / 2}, {kDiscSize, kDiscSize}, Palette::kBadge);
    badge->SetSprite(PrefabKit::Disc(256));
    UI::Image* ring = Block("Ring", icon, {kDiscSize / 2, kDiscSize / 2}, {kDiscSize, kDiscSize}, Palette::kPink);
    ring->SetSprite(PrefabKit::Disc(256, 0.9f));
    UI::Image* picture =
        Block("ImageIcon", icon, {kDiscSize / 2, kDiscSize / 2}, {kPictureSize, kPictureSize}, Color::white());
    picture->SetPreserveAspect(true);
    // The lock dims the disc and is itself the unlock button.
    UI::Image* lock = Block("btnLock", picture->gameObject(), {kPictureSize / 2, kPictureSize / 2},
                            {kDiscSize, kDiscSize}, Palette::kDim, true);
    lock->SetSprite(PrefabKit::Disc(256));
    auto* unlock = lock->gameObject()->AddComponent<UI::Button>();
    PrefabKit::Padlock(lock->gameObject(), {kDiscSize / 2, kDiscSize / 2 + 10});
    UI::Text* name = Label("Name", tile, "", {kTileSize.x / 2, 55}, {kTileSize.x, 80}, 40, Color::white());
    // Long names shrink, down to size 24, instead of running out of the tile.
    name->SetResizeTextForBestFit(true);
    name->SetBestFitRange(24, 40);
    auto* item = tile->AddComponent<SoundItem>();
    // The listeners hold a Ref and test it, so a click that comes after the item is gone does
    // nothing.
    Engine::Ref<SoundItem> self(item);
    button->onClick.AddListener(item, [self] {
        if (self) self->OnBtnClick();
    });
    unlock->onClick.AddListener(item, [self] {
        if (self) self->OnBtnUnlock();
    });
    return tile;
}

// --- The player.

GameObject* Stretched(const std::string& name, GameObject* parent, float anchorY, float height) {
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    // Anchored across the full width, where a width of 0 means the parent's own. The pivot lies on
    // the same edge as the anchor: with anchorY 1 the strip hangs from the top, with 0 it stands
    // on the bottom, and a change of height leaves that edge in place.
    UI::Factory::Place(go, {0, anchorY}, {1, anchorY}, {0, 0}, {0, height}, {0.5f, anchorY});
    return go;
}

UI::ParticleSystem* Sparkles(GameObject* parent, Vector2 centre) {
    return PrefabKit::Sparks("FxSound", parent, centre, {420, 420},
                             {.burst = 24,
                              .duration = 1.2f,
                              .perSecond = 18,
                              .lifetime = {0.6f, 1.1f},
                              .speed = {160, 340},
                              .size = {10, 26},
                              .color = Palette::kSparkle});
}

// The timer chip, drawn at half size and shown twice as big: its panel keeps the sizes the
// dropdown animates (250 tall when open).
DropdownTimer* TimerChip(GameObject* row, Vector2 centre, std::vector<ButtonBase*>& options) {
    UI::Image* chip = UI::Factory::CreateImage("Timer", row);
    UI::RectTransform* rect = UI::Factory::Place(chip->gameObject(), {0, 0}, {0, 0}, centre, {200, 56});
    // 200 by 56 becomes 400 by 112 in the row. All positions and sizes below are in the chip's own
    // units, before this scaling.
    rect->SetLocalScale({2, 2, 1});
    chip->SetColor(Palette::kPanel);
    GameObject* go = chip->gameObject();
    Label("Label", go, "Off", {130, 28}, {90, 50}, 26, Palette::kTitle);
    Label("Caption", go, "Timer:", {52, 28}, {90, 50}, 22, Color::white(), false);
    UI::Image* arrow = Block("Arrow", go, {182, 28}, {22, 22}, Color::white());
    // A triangle pointing down: its half width is y * 0.6, so it narrows to nothing at the bottom.
    // OpenDropdown turns it half round.
    arrow->SetSprite(Drawn("Arrow", 48, 48,
                           [](float x, float y) { return y < 0.75f && std::abs(x - 0.5f) < y * 0.6f ? 1.0f : 0.0f; }));
    UI::Image* panel = UI::Factory::CreateImage("DropdownContent", go);
    // Starts with the closed position and no height, the same state CloseDropdown animates back
    // to.
    UI::Factory::Place(panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, DropdownTimer::DROPDOWNCONTENTORIGINPOSY},
                       {200, 0});
    panel->SetColor(Palette::kHeader);
    // Clips the options to the panel's current height. Without it they would all show at full size
    // while the panel is still unrolling.
    panel->gameObject()->AddComponent<UI::RectMask2D>();
    // One name for each option, in the order of the seconds: entry i stands for i *
    // kSecondsPerOption, so entry 2 is 30s. Raising kOptions needs more names here, or the loop
    // reads past the end.
    const char* names[] = {"Off", "15s", "30s", "45s", "60s"};
    for (int i = 0; i < DropdownTimer::kOptions; ++i) {
        GameObject* option = UI::Factory::CreateUIObject("Option" + std::to_string(i), panel->gameObject());
        // Hung from the panel's top in steps of 50. The centres run from -25 to -225, so five
        // options fill exactly the 250 of the open panel.
        UI::Factory::Place(option, {0.5f, 1}, {0.5f, 1}, {0, -25.0f - 50.0f * i}, {190, 46});
        auto* image = option->AddComponent<UI::Image>();
        image->SetColor(i % 2 ? Palette::kPanel : PrefabKit::Lighter(Palette::kPanel, 0.08f));
        auto* button = option->AddComponent<ButtonBase>();
        button->IgnoreInternet = false;
        Label("Label", option, names[i], {95, 23}, {190, 46}, 24, Color::white());
        // The caller connects these once the screen exists; their order is the option index it
        // passes on.
        options.push_back(button);
    }
    panel->gameObject()->SetActive(false);
    // Added after the children, since the component looks up Arrow and DropdownContent by name.
    return go->AddComponent<DropdownTimer>();
}

}  // namespace

UIBase* BuildList(GameObject* hud) {
    GameObject* go = PrefabKit::Page("Sound", hud);
    UI::Image* background = UI::Factory::CreateImage("Background", go);
    UI::Factory::Stretch(background->gameObject());
    background->SetColor(Palette::kNight);
    GameObject* back = background->gameObject();

    UI::Image* top = UI::Factory::CreateImage("TopArea", back);
    UI::Factory::Place(top->gameObject(), {0, 1}, {1, 1}, {0, -kTopHeight / 2}, {0, kTopHeight});
    top->SetColor(Palette::kHeader);
    Label("Title", top->gameObject(), "Prank Sounds", {600, 155}, {760, 110}, 78, Palette::kTitle);
    Label("Subtitle", top->gameObject(), "Pick a sound to scare someone", {600, 62}, {760, 64}, 40, Palette::kSubtitle,
          false);
    ButtonBase* close = Pressable("btnBack", top->gameObject(), {115, 120}, {180, 124}, Palette::kGreen, "Back", 46);

    GameObject* bottom = UI::Factory::CreateUIObject("BottomArea", back);
    // Stretched over the whole page, then made 240 shorter and moved down by half of that, which
    // leaves just the header's strip free at the top.
    UI::Factory::Place(bottom, {0, 0}, {1, 1}, {0, -kTopHeight / 2}, {0, -kTopHeight});
    GameObject* items = UI::Factory::CreateUIObject("ItemArea", bottom);
    // The same method at the other end: 120 shorter and moved up by 60, which frees the strip that
    // AdsArea fills.
    UI::Factory::Place(items, {0, 0}, {1, 1}, {0, kAdsHeight / 2}, {0, -kAdsHeight});
    UI::ScrollRect* scroll = UI::Factory::CreateScrollView("Scroll View", items);
    UI::Factory::Stretch(scroll->gameObject());
    GameObject* ads = UI::Factory::CreateUIObject("AdsArea", bottom);
    UI::Factory::Place(ads, {0, 0}, {1, 0}, {0, kAdsHeight / 2}, {0, kAdsHeight});
    Label("Hint", ads, "Set a timer and hide the phone!", {540, 60}, {1000, 70}, 40, Palette::kSubtitle, false);

    auto* list = go->AddComponent<SoundSelectUI>();
    PrefabKit::AttachGroup(list);
    // The prefab is given the building function, not a finished tile.
    list->SpawnPrefabs = std::make_shared<Engine::Prefab>("SoundItem", SoundTile);
    list->scaryCharacterNative = std::make_shared<Engine::Prefab>("SoundNativeAd", CharacterPickerPrefab::NativeAdRow);
    close->OnPress(list, &SoundSelectUI::OnBackClick);
    GameObject* loaderObject = UI::Factory::CreateUIObject("NativeAdsAdSound", go);
    loaderObject->AddComponent<NativeAdsAdSound>()->screenCallList = list;
    return list;
}

UIBase* BuildPlayer(GameObject* hud) {
    GameObject* go = PrefabKit::Page("SoundScreen", hud);
    go->AddComponent<Engine::Media::AudioSource>()->SetPlayOnAwake(false);
    GameObject* background = UI::Factory::CreateUIObject("Background", go);
    UI::Factory::Stretch(background);
    // The heights are the screen's to set when it starts (45 % and 55 %).
    GameObject* top = Stretched("Top", background, 1, 864);
    // Together with Top this makes 864 + 1056 = 1920, the height at which the two are 45 % and 55
    // %.
    GameObject* bottom = Stretched("Bottom", background, 0, 1056);
    Label("Hint", bottom, "Set a timer, hide the phone... BOO!", {540, 960}, {1000, 70}, 40, Palette::kSubtitle, false);

    // Must stay ahead of the other buttons under Top, because the screen takes the first one it
    // finds there as its back button.
    ButtonBase* back = Pressable("btnBack", top, {115, 794}, {180, 124}, Palette::kGreen, "Back", 46);

    // The big play button: a glowing disc with the sound's picture on it.
    GameObject* play = Stretched("PlayButton", top, 0, 544);
    auto* disc = play->AddComponent<UI::Image>();
    disc->SetSprite(PrefabKit::Disc(256));
    disc->SetPreserveAspect(true);
    disc->SetColor(Palette::kGlow);
    auto* playTap = play->AddComponent<UI::Button>();
    UI::Image* ring = Block("Ring", play, {540, 272}, {440, 440}, Palette::kPink);
    ring->SetSprite(PrefabKit::Disc(256, 0.92f));
    UI::Image* picture = Block("SoundAnimation", play, {540, 272}, {330, 330}, Color::white());
    picture->SetPreserveAspect(true);
    Sparkles(play, {540, 272});
    UI::Image* playMark = Block("PlayMark", play, {690, 120}, {110, 110}, Palette::kPink);
    playMark->SetSprite(PrefabKit::Disc(128));
    UI::Image* triangle = Block("Triangle", playMark->gameObject(), {60, 55}, {56, 56}, Color::white());
    triangle->SetSprite(Triangle());
    // Lies over the triangle on the same disc and starts hidden, so the mark first shows play. Its
    // two bars, at 40 and 70, stand evenly about the disc's middle at 55.
    GameObject* pause = UI::Factory::CreateUIObject("PauseMark", playMark->gameObject());
    UI::Factory::Place(pause, {0, 0}, {0, 0}, {55, 55}, {110, 110});
    Block("Left", pause, {40, 55}, {16, 50}, Color::white());
    Block("Right", pause, {70, 55}, {16, 50}, Color::white());
    pause->SetActive(false);
    GameObject* wave = UI::Factory::CreateUIObject("SoundWave", play);
    UI::Factory::Place(wave, {0, 0}, {0, 0}, {540, 40}, {300, 120});
    // The centres run from 30 to 270 in steps of 40, which is symmetrical in the 300 wide holder.
    for (int i = 0; i < 7; ++i) Block("Bar", wave, {30 + i * 40.0f, 60}, {22, 16}, Palette::kTitle);
    // The wave and the tap hint below share the centre (540, 40), so only the hint is shown at the
    // start.
    wave->SetActive(false);
    UI::Image* hint = Block("TapHolder", play, {540, 40}, {440, 80}, Palette::kBar);
    Label("Label", hint->gameObject(), "Tap to play!", {220, 40}, {440, 80}, 46, Palette::kTitle);

    // The control row: the title, the loop switch and the timer chip.
    GameObject* row = Stretched("UIButton", top, 1, 320);
    Label("Title", row, "", {600, 250}, {760, 110}, 72, Palette::kTitle);
    GameObject* loop = UI::Factory::CreateUIObject("Loop", row);
    UI::Factory::Place(loop, {0, 0}, {0, 0}, {250, 90}, {360, 110});
    // LoopingSound searches for its image under this very name when none is wired.
    UI::Image* loopSwitch = UI::Factory::CreateImage("Button", loop);
    UI::Factory::Place(loopSwitch->gameObject(), {0, 0}, {0, 0}, {260, 55}, {176, 88});
    // The word belongs to the switch: a tap on it turns the switch too. It lies left of the
    // switch, in the row's own place.
    UI::Text* caption = Label("Caption", loopSwitch->gameObject(), "Loop", {-82, 44}, {160, 90}, 48, Color::white());
    caption->SetRaycastTarget(true);
    auto* loopButton = loopSwitch->gameObject()->AddComponent<ButtonBase>();
    loopButton->IgnoreInternet = false;
    auto* looping = loop->AddComponent<LoopingSound>();
    looping->loopTickImage = Switch(true);
    looping->loopNotImage = Switch(false);
    // Matches isLooping, which starts as false; the sprite is otherwise set only when the loop is
    // switched.
    loopSwitch->SetSprite(looping->loopNotImage);
    std::vector<ButtonBase*> options;
    DropdownTimer* timer = TimerChip(row, {800, 90}, options);
    auto* chipButton = timer->gameObject()->AddComponent<ButtonBase>();
    chipButton->IgnoreInternet = false;

    auto* screen = go->AddComponent<SoundScreen>();
    PrefabKit::AttachGroup(screen);
    // Every listener below goes through this guarded reference or is registered with the screen as
    // its owner.
    Engine::Ref<SoundScreen> self(screen);
    playTap->onClick.AddListener(screen, [self] {
        if (self) self->ClickPlayButton();
    });
    loopButton->OnPress(screen, &SoundScreen::ClickLoop);
    chipButton->OnPress(screen, &SoundScreen::ClickDropdown);
    // i is captured by value, so each option keeps its own index: the fourth passes 3, which
    // ClickDropdownOption of the timer turns into 45 seconds.
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        options[i]->AddListener(
            [self, i] {
                if (self) self->ClickDropdownOption(i);
            },
            true);
    (void)back;  // the screen registers its back on the first button of "Top" when it starts
    return screen;
}

}  // namespace SoundBoardPrefab
