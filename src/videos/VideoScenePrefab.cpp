/*
 * Builds the video player's screen in code and wires it to a VideoManger. The scene entries at the
 * end pick a title and a back target and call BuildScene, which makes the canvas and the ad frame
 * and calls Build. Build creates the video, the covers, the bars, the hints and the popups from
 * the back to the front, then the registry, and the controller last, because it receives
 * references to the parts. Block, Label and Pressable take a centre measured from the parent's
 * lower left corner, in a layout 1080 wide and 1920 high.
 */
#include "videos/VideoScenePrefab.h"

#include <memory>

#include "core/global/GloabalVirable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Animator.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/VideoPlayer.h"
#include "ui/AdSlotFrame.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"
#include "ui/Tobrin/UIManager.h"
#include "videos/AlphabetPrefab.h"
#include "videos/LevelItem.h"
#include "videos/LevelNativeAds.h"
#include "videos/PanelHandle.h"
#include "videos/PlayerIcons.h"
#include "videos/PlayerScreen.h"
#include "videos/PopupFailed.h"
#include "videos/PopupLevel.h"
#include "videos/PopupReward.h"
#include "videos/TutorialHandle.h"
#include "videos/VideoGlobals.h"
#include "videos/VideoManger.h"

namespace VideoScenePrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using PrefabKit::Block;
using PrefabKit::Label;
using PrefabKit::Pressable;
namespace Palette = PrefabKit::Palette;

// The two bars take 170 + 250 of the 1920 units of height, which leaves 1500 for the video.
// Changing either one moves the video, the tap area, the cover and the hints with it, but not the
// popup cards, whose centre is written out as 1000.
constexpr float kTopBar = 170;
constexpr float kPanelHeight = 250;
// Shared by the video rows and the ad rows, so both kinds take the same room in the list.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 230;
// Used by the loading cover and behind the popup cards; at 0.7 opacity, 30% of the picture still
// shows through.
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kLock{1.0f, 0.36f, 0.56f, 1};

void Bind(ButtonBase* button, std::function<void()> action) { button->AddListener(UIAction(std::move(action)), true); }

// Binds a button to an operation of the player, found when tapped.
void BindPlayer(ButtonBase* button, void (VideoManger::*operation)()) {
    // Captures the member pointer and not a player, because Build binds the buttons before the
    // controller component is added. The lookup at tap time also means that a tap does nothing
    // while there is no instance.
    Bind(button, [operation] {
        if (VideoManger* player = VideoManger::instance.Get()) (player->*operation)();
    });
}

// Hides by opacity while the object stays active. The three settings have to change together: a
// group at opacity 0 that still blocked raycasts would swallow the taps meant for what lies under
// it.
UI::CanvasGroup* Group(GameObject* go, bool shown) {
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(shown ? 1.f : 0.f);
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
    return group;
}

// A fading state of a canvas group: from one opacity to another; it takes touches while
// any of it shows.
UI::Animator::State Fade(const std::string& name, Engine::Ref<UI::CanvasGroup> group, float from, float to,
                         float seconds) {
    // Progress is capped at 1, so a late frame cannot overshoot the target opacity. Fading from 1
    // to 0, t = 0.5 gives 1 + (0 - 1) * 0.5 = 0.5, and touches stop once the opacity is down to
    // 0.01, just before the end. The lambda keeps a reference and checks it on each run, as the
    // group may be gone by then.
    return {name, seconds, false, {}, [group, from, to](float t) {
                if (UI::CanvasGroup* g = group.Get()) {
                    float alpha = from + (to - from) * (t > 1 ? 1 : t);
                    g->SetAlpha(alpha);
                    g->SetBlocksRaycasts(alpha > 0.01f);
                    g->SetInteractable(alpha > 0.01f);
                }
            }};
}

// An arrow's animator: idle, and a nudge that calls for a tap.
UI::Animator* ArrowAnimator(GameObject* arrow, const char* idle, std::initializer_list<const char*> nudges) {
    auto* animator = arrow->AddComponent<UI::Animator>();
    // Unscaled time keeps the nudge moving even when the game's time scale is slowed or set to
    // zero.
    animator->updateMode = UI::Animator::UpdateMode::UnscaledTime;
    Engine::Ref<UI::RectTransform> rect(UI::RectTransform::Of(arrow));
    // Idle writes the scale back to 1, since a nudge can be left at any point of its swing and
    // would otherwise leave the arrow slightly too large or too small.
    animator->AddState({idle, 0, false, {}, [rect](float) {
                            if (rect) rect->SetLocalScale({1, 1, 1});
                        }});
    for (const char* nudge : nudges)
        animator->AddState({nudge, 0.6f, true, {}, [rect](float t) {
                                // One full sine wave as t goes from 0 to 1: the scale is 1.12 at t
                                // = 0.25, 0.88 at t = 0.75 and 1 again at t = 1, so one swing runs
                                // into the next without a jump.
                                float s = 1 + 0.12f * std::sin(t * 6.2831853f);
                                if (rect) rect->SetLocalScale({s, s, 1});
                            }});
    animator->SetDefaultState(idle);
    return animator;
}

// A speech bubble of a hint, hidden until shown.
GameObject* Hint(const std::string& name, GameObject* parent, Vector2 centre, const std::string& text) {
    // The label's centre {260, 60} is half of the bubble's 520 by 120, so the two sizes have to be
    // changed together.
    UI::Image* bubble = Block(name, parent, centre, {520, 120}, Palette::kTitle);
    Label("Label", bubble->gameObject(), text, {260, 60}, {500, 110}, 40, Palette::kInk);
    bubble->gameObject()->SetActive(false);
    return bubble->gameObject();
}

// A round button of the control panel with a white glyph.
ButtonBase* RoundControl(const std::string& name, GameObject* parent, Vector2 centre, Color color,
                         const UI::Sprite& glyph, UI::Image** glyphImage = nullptr) {
    ButtonBase* button = Pressable(name, parent, centre, {150, 150}, color);
    button->GetComponent<UI::Image>()->SetSprite(PrefabKit::Disc(128));
    UI::Image* image = Block("Icon", button->gameObject(), {75, 75}, {84, 84}, Color::white());
    image->SetSprite(glyph);
    image->SetPreserveAspect(true);
    // The out parameter hands back the icon's image, not the disc's, so that the caller can swap
    // the glyph later; callers with a fixed glyph may leave it null.
    if (glyphImage) *glyphImage = image;
    return button;
}

GameObject* LevelRow(GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject("LevelItem", parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, {kRowWidth / 2, kRowHeight / 2}, {kRowWidth, kRowHeight});
    // The size is given twice: Place sizes the row itself, and the layout element states the same
    // size as its preference for a layout group that arranges the rows.
    auto* layout = go->AddComponent<UI::LayoutElement>();
    layout->preferredWidth = kRowWidth;
    layout->preferredHeight = kRowHeight;
    // The card is created first, so it lies behind the other parts of the row, and it carries the
    // button across the full area of the row.
    UI::Image* card =
        Block("Card", go, {kRowWidth / 2, kRowHeight / 2}, {kRowWidth, kRowHeight}, Palette::kPanel, true);
    auto* button = card->gameObject()->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;
    UI::Image* thumb = Block("thumLevel", go, {140, kRowHeight / 2}, {190, 190}, Color::white());
    thumb->SetPreserveAspect(true);
    UI::Text* number = Label("cover", go, "1", {330, kRowHeight / 2}, {150, 120}, 80, Palette::kTitle);
    // "Watched" and "Not yet" have the same centre and size, so one covers the other if both show.
    // Both are built active, and the row's LevelItem gets a reference to each so that they can be
    // switched.
    UI::Image* done = Block("ojbDone", go, {620, kRowHeight / 2}, {330, 90}, Palette::kGreen);
    Label("Label", done->gameObject(), "Watched", {165, 45}, {330, 90}, 44, Color::white());
    UI::Image* notYet = Block("ojbLock", go, {620, kRowHeight / 2}, {330, 90}, Palette::kInk);
    Label("Label", notYet->gameObject(), "Not yet", {165, 45}, {330, 90}, 44, Palette::kSubtitle);
    // The two badges are stacked at the right: this one spans 110 to 190 in height and the one
    // below it 40 to 100, which leaves a gap of 10.
    UI::Image* ads = Block("ojbAds", go, {880, 150}, {170, 80}, Palette::kOrange);
    Label("Label", ads->gameObject(), "AD", {85, 40}, {170, 80}, 44, Color::white());
    UI::Image* trend = Block("trendIcon", go, {880, 70}, {170, 60}, kLock);
    Label("Label", trend->gameObject(), "Unlock", {85, 30}, {170, 60}, 34, Color::white());

    auto* item = go->AddComponent<LevelItem>();
    item->cover = number;
    item->ojbDone = done->gameObject();
    item->ojbLock = notYet->gameObject();
    item->ojbAds = ads->gameObject();
    item->thumLevel = thumb;
    item->trendIcon = trend->gameObject();
    // This function runs anew for each row, so the button is tied to the LevelItem of its own row.
    Engine::Ref<LevelItem> self(item);
    Bind(button, [self] {
        if (self) self->OnItemClick();
    });
    return go;
}

// Has the footprint of LevelRow, so an ad can stand between videos without breaking the rhythm of
// the list. The texts start empty and the images plain white; LevelNativeAds receives the
// references through which they can be filled.
GameObject* NativeRow(GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject("LevelNativeAds", parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, {kRowWidth / 2, kRowHeight / 2}, {kRowWidth, kRowHeight});
    auto* layout = go->AddComponent<UI::LayoutElement>();
    layout->preferredWidth = kRowWidth;
    layout->preferredHeight = kRowHeight;
    Block("Card", go, {kRowWidth / 2, kRowHeight / 2}, {kRowWidth, kRowHeight},
          PrefabKit::Lighter(Palette::kPanel, 0.1f));
    auto* native = go->AddComponent<LevelNativeAds>();
    native->bigIcon = Block("bigIcon", go, {140, kRowHeight / 2}, {190, 190}, Color::white());
    native->smallIconChoice = Block("smallIconChoice", go, {950, 190}, {50, 50}, Color::white());
    native->headline = Label("headline", go, "", {560, 160}, {620, 70}, 44, Color::white());
    native->advertiser = Label("advertiser", go, "", {560, 90}, {620, 50}, 34, Palette::kSubtitle, false);
    native->cta = Label("cta", go, "", {560, 35}, {620, 50}, 36, Palette::kTitle);
    return go;
}

// Built on the first call and kept until the program ends. That lifetime matters because LevelList
// stores the address of the prefab in the popup, so it must not become a local or a temporary.
const Engine::Prefab& LevelRowPrefab() {
    static const Engine::Prefab prefab{"LevelItem", LevelRow};
    return prefab;
}

const Engine::Prefab& NativeRowPrefab() {
    static const Engine::Prefab prefab{"LevelNativeAds", NativeRow};
    return prefab;
}

PopupLevel* LevelList(GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject("PopupLevel", parent);
    UI::Factory::Stretch(go);
    UI::CanvasGroup* group = Group(go, false);
    UI::Image* background = UI::Factory::CreateImage("Background", go);
    UI::Factory::Stretch(background->gameObject());
    background->SetColor(Palette::kNight);
    UI::Image* top = Block("TopArea", go, {540, 1920 - kTopBar / 2}, {1080, kTopBar}, Palette::kHeader);
    Label("Title", top->gameObject(), "All videos", {600, kTopBar / 2}, {700, 110}, 68, Palette::kTitle);
    ButtonBase* close =
        Pressable("OnHideHandle", top->gameObject(), {125, kTopBar / 2}, {200, 120}, Palette::kGreen, "Close", 46);
    GameObject* items = UI::Factory::CreateUIObject("ItemArea", go);
    // Stretched over the parent, then made 170 shorter and moved down by 85, so that the top edge
    // meets the bar. With a parent 1920 high the area is 1750 high and runs from 0 to 1750.
    UI::Factory::Place(items, {0, 0}, {1, 1}, {0, -kTopBar / 2}, {0, -kTopBar});
    GameObject* content = PrefabKit::ScrollColumn(items, 20, 30, 40);

    auto* list = go->AddComponent<PopupLevel>();
    list->SetCanvasGroup(group);
    list->content = content;
    list->itemLevel = &LevelRowPrefab();
    list->itemLevelNative = &NativeRowPrefab();
    Engine::Ref<PopupLevel> self(list);
    Bind(close, [self] {
        if (self) self->OnHideHandle();
    });
    return list;
}

// A card over a dimmed player, hidden until shown.
GameObject* Card(const std::string& name, GameObject* parent, UI::CanvasGroup** group) {
    // Returns the inner card, while the canvas group sits on the full-screen parent. Callers
    // therefore put their popup component on the card's parent(), next to the group that shows and
    // hides it. The group pointer is written without a check and must not be null.
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Stretch(go);
    *group = Group(go, false);
    UI::Image* dim = UI::Factory::CreateImage("Dim", go);
    UI::Factory::Stretch(dim->gameObject());
    dim->SetColor(kDim);
    return Block("Card", go, {540, 1000}, {900, 620}, Palette::kPanel)->gameObject();
}

}  // namespace

// Expects a canvas laid out as 1080 by 1920 and returns the controller, which sits on the root
// object of the screen.
VideoManger* Build(GameObject* canvas, const std::string& title, const std::string& backScene) {
    GameObject* root = UI::Factory::CreateUIObject("TobrinVideo", canvas);
    UI::Factory::Stretch(root);
    UI::Image* background = root->AddComponent<UI::Image>();
    background->SetColor(Palette::kNight);
    auto* screen = root->AddComponent<PlayerScreen>();
    screen->cvGroup = Group(root, true);

    // The video between the top bar and the control panel, in its own proportions.
    GameObject* video = UI::Factory::CreateUIObject("Video", root);
    // 1920 - 170 - 250 = 1500 high; at 9:16 the picture is 843.75 wide, centred at a height of 250
    // + 750 = 1000.
    const float videoHeight = 1920 - kTopBar - kPanelHeight;
    UI::Factory::Place(video, {0, 0}, {0, 0}, {540, kPanelHeight + videoHeight / 2},
                       {videoHeight * 9 / 16, videoHeight});
    auto* picture = video->AddComponent<UI::RawImage>();
    picture->SetRaycastTarget(false);
    // This texture is the only link between player and picture: the player draws into it and the
    // raw image shows it, so both must be given the same one.
    auto target = std::make_shared<Engine::Texture>();
    target->SetName("TobrinVideo");
    picture->SetTexture(target);
    auto* player = video->AddComponent<Engine::Media::VideoPlayer>();
    player->SetTargetTexture(target);
    // Looping stays off so that a clip comes to an end and the playlist can move on. Playing on
    // awake is off because no clip has been chosen at this point; the controller starts playback.
    player->SetLooping(false);
    player->SetPlayOnAwake(false);

    // A tap anywhere on the video brings the controls back.
    UI::Image* tapArea = UI::Factory::CreateImage("OnVideoClick", root);
    // Spans the full width and not just the picture, so taps on the margins of about 118 units at
    // either side count too.
    UI::Factory::Place(tapArea->gameObject(), {0, 0}, {1, 0}, {0, kPanelHeight + videoHeight / 2}, {0, videoHeight});
    tapArea->SetColor(Color(1, 1, 1, 1.0f / 255));
    auto* tap = tapArea->gameObject()->AddComponent<ButtonBase>();
    tap->IgnoreInternet = false;
    tap->clickScale = 1;
    BindPlayer(tap, &VideoManger::OnVideoClick);

    // The loading cover over the video.
    UI::Image* cover = Block("popup", root, {540, kPanelHeight + videoHeight / 2}, {1080, videoHeight}, kDim);
    Label("Label", cover->gameObject(), "Loading...", {540, videoHeight / 2}, {800, 120}, 64, Color::white());

    // The download bar.
    UI::Image* progress = Block("progressPopup", root, {540, 1000}, {860, 260}, Palette::kPanel);
    Label("Label", progress->gameObject(), "Downloading the video...", {430, 190}, {800, 80}, 48, Color::white());
    Block("Track", progress->gameObject(), {430, 90}, {760, 60}, Palette::kInk);
    UI::Image* bar = Block("progressBar", progress->gameObject(), {430, 90}, {760, 60}, Palette::kGreen);
    // The bar keeps its full width of 760 and progress changes only the filled share: an amount of
    // 0.25 shows 190 units. It starts at 0 so that no old or full bar flashes up when the popup is
    // first shown.
    bar->SetType(UI::Image::Type::Filled);
    bar->SetFillMethod(UI::Image::FillMethod::Horizontal);
    bar->SetFillOrigin(0);
    bar->SetFillAmount(0);
    progress->gameObject()->SetActive(false);

    // The top bar: back, the title, the list.
    UI::Image* topBar = Block("TopBar", root, {540, 1920 - kTopBar / 2}, {1080, kTopBar}, Palette::kHeader);
    GameObject* top = topBar->gameObject();
    ButtonBase* back = Pressable("Main", top, {125, kTopBar / 2}, {200, 120}, Palette::kGreen, "Back", 48);
    BindPlayer(back, &VideoManger::Main);
    Label("Title", top, title, {520, kTopBar / 2}, {560, 110}, 58, Palette::kTitle);
    ButtonBase* listButton =
        Pressable("ShowListLevelPopup", top, {900, kTopBar / 2}, {300, 120}, Palette::kBlue, "All videos", 44);
    BindPlayer(listButton, &VideoManger::ShowListLevelPopup);

    // The control panel.
    GameObject* panelObject = UI::Factory::CreateUIObject("PanelHandle", root);
    UI::Factory::Place(panelObject, {0, 0}, {1, 0}, {0, kPanelHeight / 2}, {0, kPanelHeight});
    UI::CanvasGroup* panelGroup = Group(panelObject, true);
    Block("Plate", panelObject, {540, kPanelHeight / 2}, {1040, 210}, PrefabKit::Lighter(Palette::kHeader, 0.05f));
    // The five buttons differ in width, so their centres are not evenly spaced. From left to right
    // they cover 30 to 190, 210 to 430, 465 to 615, 655 to 805 and 830 to 1050, inside a plate
    // from 20 to 1060; check these edges when resizing one.
    ButtonBase* left = Pressable("Left", panelObject, {110, kPanelHeight / 2}, {160, 150}, Palette::kBlue, "<", 80);
    BindPlayer(left, &VideoManger::Previous);
    ButtonBase* replay =
        Pressable("btnReplay", panelObject, {320, kPanelHeight / 2}, {220, 150}, Palette::kOrange, "Replay", 46);
    BindPlayer(replay, &VideoManger::Replay);
    UI::Image* pauseGlyph = nullptr;
    ButtonBase* pause = RoundControl("btnPause", panelObject, {540, kPanelHeight / 2}, Palette::kGreen,
                                     PlayerIcons::Play(), &pauseGlyph);
    BindPlayer(pause, &VideoManger::OnPausePlayClick);
    UI::Image* soundGlyph = nullptr;
    ButtonBase* sound = RoundControl("OnSoundButtonClick", panelObject, {730, kPanelHeight / 2}, Palette::kPanel,
                                     PlayerIcons::SoundOn(), &soundGlyph);
    BindPlayer(sound, &VideoManger::OnSoundButtonClick);
    ButtonBase* right =
        Pressable("Right", panelObject, {940, kPanelHeight / 2}, {220, 150}, Palette::kBlue, "Next", 52);
    BindPlayer(right, &VideoManger::Next);
    auto* panelAnimator = panelObject->AddComponent<UI::Animator>();
    panelAnimator->updateMode = UI::Animator::UpdateMode::UnscaledTime;
    Engine::Ref<UI::CanvasGroup> panelRef(panelGroup);
    // Goes from 1 to 1 in no time, which simply holds the panel visible and touchable.
    panelAnimator->AddState(Fade("PanelIdle", panelRef, 1, 1, 0));
    panelAnimator->AddState(Fade("PanelHandleApear", panelRef, 0, 1, 0.2f));
    panelAnimator->AddState(Fade("PanelHandleDisapear", panelRef, 1, 0, 0.3f));
    auto* panel = panelObject->AddComponent<PanelHandle>();
    panel->animatorPanel = panelAnimator;

    // The hints, each over what it points at.
    auto* hints = root->AddComponent<TutorialHandle>();
    // The bubbles sit 20 units clear of the bars: this one is centred at 1670 and spans 1610 to
    // 1730, under a top bar that begins at 1750.
    hints->listTutorial = Hint("listTutorial", root, {760, 1920 - kTopBar - 80}, "All the videos are here!");
    hints->replayTutorial = Hint("replayTutorial", root, {320, kPanelHeight + 80}, "Watch it again!");
    // Centred at 800 and not over the Next button at 940, because a bubble 520 wide would then
    // reach 1200 and leave the 1080 wide screen; here it ends at 1060.
    hints->nextTutorial = Hint("nextTutorial", root, {800, kPanelHeight + 80}, "Tap Next for more!");

    // The popups: the list, the unlock card and the failure card.
    PopupLevel* list = LevelList(root);
    UI::CanvasGroup* rewardGroup = nullptr;
    GameObject* rewardCard = Card("PopupReward", root, &rewardGroup);
    Label("Title", rewardCard, "Unlock this video?", {450, 540}, {840, 100}, 60, Palette::kTitle);
    UI::Image* thumb = Block("thump", rewardCard, {450, 330}, {260, 260}, Color::white());
    thumb->SetPreserveAspect(true);
    ButtonBase* watch =
        Pressable("OnBtnAdsClick", rewardCard, {450, 100}, {640, 130}, Palette::kOrange, "Watch an ad", 50);
    BindPlayer(watch, &VideoManger::OnBtnAdsClick);
    auto* reward = rewardCard->parent()->AddComponent<PopupReward>();
    reward->SetCanvasGroup(rewardGroup);
    reward->thump = thumb;
    // The animator is on the card and not on its parent, so the card grows while the dimmed
    // backdrop keeps covering the screen.
    auto* rewardAnimator = rewardCard->AddComponent<UI::Animator>();
    Engine::Ref<UI::RectTransform> rewardRect(UI::RectTransform::Of(rewardCard));
    rewardAnimator->AddState({"Reward", 0.3f, false, {}, [rewardRect](float t) {
                                  // Grows from 80% to full size: t = 0.5 gives 0.8 + 0.1 = 0.9,
                                  // and the cap at 1 keeps the card from growing further.
                                  float s = 0.8f + 0.2f * (t > 1 ? 1 : t);
                                  if (rewardRect) rewardRect->SetLocalScale({s, s, 1});
                              }});
    reward->animationShow = rewardAnimator;

    UI::CanvasGroup* failedGroup = nullptr;
    GameObject* failedCard = Card("PopupFailed", root, &failedGroup);
    // Built empty, as the reason differs from case to case; the controller gets this text as
    // failedText.
    UI::Text* failedText = Label("Message", failedCard, "", {450, 440}, {820, 220}, 52, Color::white());
    ButtonBase* retry =
        Pressable("RetryDownload", failedCard, {450, 150}, {640, 130}, Palette::kGreen, "Try again", 50);
    BindPlayer(retry, &VideoManger::RetryDownload);
    auto* failed = failedCard->parent()->AddComponent<PopupFailed>();
    failed->SetCanvasGroup(failedGroup);

    // The scene's registry of its screen and popups.
    GameObject* registry = Engine::GameObject::Create("Tobrin.UIManager", root);
    auto* manager = registry->AddComponent<Tobrin::UIManager>();
    manager->arrScreens = {screen};
    manager->SetPopups({list, reward, failed});

    auto* controller = root->AddComponent<VideoManger>();
    controller->tutorialHandle = hints;
    controller->panelHandle = panel;
    controller->Left = left;
    controller->Right = right;
    // The nudge states are not named alike: "ArrowAnim" on the left arrow, "Right" on the right
    // one. Code that plays them by name must use the name that belongs to the arrow.
    controller->LeftAnimator = ArrowAnimator(left->gameObject(), "LeftIdle", {"ArrowAnim"});
    controller->RightAnimator = ArrowAnimator(right->gameObject(), "RightIdle", {"Right"});
    controller->btnPause = pause;
    controller->btnReplay = replay;
    controller->videoPlayer = player;
    // Despite its name, this field holds the loading cover; the popup cards have fields of their
    // own.
    controller->popup = cover->gameObject();
    // The glyphs are crossed against the field names: playIcon holds the pause glyph and pauseIcon
    // the play glyph. The button itself is built showing the play glyph.
    controller->playIcon = PlayerIcons::Pause();
    controller->pauseIcon = PlayerIcons::Play();
    controller->pausePlayBtn = pauseGlyph;
    controller->imgMute = PlayerIcons::SoundOff();
    controller->imgUnMute = PlayerIcons::SoundOn();
    controller->soundBtn = soundGlyph;
    controller->popupLevel = list;
    controller->popupReward = reward;
    controller->popupFailed = failed;
    controller->failedText = failedText;
    controller->progressPopup = progress->gameObject();
    controller->progressBar = bar;
    controller->backScene = backScene;
    return controller;
}

namespace {

void BuildScene(const std::string& title, const std::string& backScene) {
    VideoGlobals::Ensure();
    UI::Factory::CreateEventSystem();
    UI::Canvas* canvas = UI::Factory::CreateCanvas("Canvas");
    AdSlotFrame* frame = AdSlotFrame::Create(canvas->gameObject());
    VideoManger* player = Build(canvas->gameObject(), title, backScene);
    // The controller sits on the root that Build created, so this hands the whole screen to the ad
    // frame and not just the video.
    frame->Frame(player->gameObject());
    // Laid out above the ad slot from the first frame, so the first tap lands where it is aimed.
    frame->Refresh();
}

}  // namespace

// The mode is stored before any object of the scene exists, so the components find it set from
// their first call. Without the global object the scene is still built and the mode is left alone.
void BuildTobrinVideoScene(Engine::Scene&) {
    // The home screen's entry plays the character videos' theme.
    if (GloabalVirable* global = VideoGlobals::Ensure()) global->gameMode = GameMode::abc_lore;
    BuildScene("Character Videos", "Game");
}

// Reads the mode and leaves it as it is, so it must be set before this scene opens. Any mode other
// than words, or no global object, gives the "ABC Story" title. Back leads to the alphabet scene,
// not to the home screen.
void BuildStoryScene(Engine::Scene&) {
    GloabalVirable* global = VideoGlobals::Ensure();
    const bool words = global && global->gameMode == GameMode::words;
    BuildScene(words ? "Word Story" : "ABC Story", AlphabetPrefab::kSceneName);
}

}  // namespace VideoScenePrefab
