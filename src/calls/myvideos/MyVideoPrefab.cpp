/*
 * Builds the saved-video gallery, its preview and the delete dialog as object trees in code, and
 * wires their widgets into the components that run them. Build makes the gallery page, hands Row
 * over as the builder for list items and nests Preview, which starts hidden, in the same page.
 * BuildDelete makes a separate page that starts transparent. Block, Label and Pressable are given
 * centres measured from the parent's lower left corner, so moving or widening one piece means
 * checking the edges of its neighbours.
 */
#include "calls/myvideos/MyVideoPrefab.h"

#include <cstdlib>
#include <memory>

#include "calls/myvideos/DeleteUI.h"
#include "calls/myvideos/MyVideoDispayItem.h"
#include "calls/myvideos/MyVideoUI.h"
#include "calls/myvideos/NewVideoUrlManager.h"
#include "calls/myvideos/PreviewMyVideoUI.h"
#include "calls/myvideos/ScrubBarTimer.h"
#include "calls/myvideos/ShareButton.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/ScrollRect.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/VideoPlayer.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"

namespace MyVideoPrefab {

using namespace PrefabKit;
using Engine::Color;
using Engine::GameObject;

namespace {

// The hub is fitted above the bottom ad slot, so the gallery and its preview use the whole
// page.
constexpr float kRowWidth = 1000;
constexpr float kRowHeight = 290;

// Lays one row out from left to right: the icon from 15 to 205, the texts within 210 to 555, then
// the buttons at 565 to 715, 725 to 875 and 885 to 985. The gaps are 5 to 10 units, so a wider
// piece runs into the next. The video's own name, date and picture come later, through UpdateUI.
GameObject* Row(GameObject* parent) {
    GameObject* go = UI::Factory::CreateUIObject("MyVideoItem", parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, {kRowWidth / 2, kRowHeight / 2}, {kRowWidth, kRowHeight});
    auto* layout = go->AddComponent<UI::LayoutElement>();
    layout->preferredWidth = kRowWidth;
    layout->preferredHeight = kRowHeight;
    Block("Card", go, {kRowWidth / 2, kRowHeight / 2}, {kRowWidth, kRowHeight}, Palette::kPanel);
    auto* row = go->AddComponent<MyVideoDispayItem>();
    row->defaultIcon = Swatch("MyVideoDefaultIcon", Lighter(Palette::kInk, 0.2f));
    UI::Image* icon = Block("icon", go, {110, kRowHeight / 2}, {190, 254}, Color::white());
    // Fits the picture inside 190 by 254 without stretching it: a 9:16 picture comes out about 143
    // wide at full height.
    icon->SetPreserveAspect(true);
    row->icon = icon;
    row->txtVideoName = Label("txtVideoName", go, "Video", {375, 190}, {330, 80}, 58, Palette::kTitle, true,
                              UI::TextAnchor::MiddleLeft);
    row->txtVideoDes =
        Label("txtVideoDes", go, "", {385, 110}, {340, 64}, 42, Palette::kSubtitle, false, UI::TextAnchor::MiddleLeft);
    // A long date still fits on its line beside the buttons.
    row->txtVideoDes->SetResizeTextForBestFit(true);
    row->txtVideoDes->SetBestFitRange(26, 42);
    row->btnSelect = Pressable("btnSelect", go, {640, kRowHeight / 2}, {150, 170}, Palette::kGreen, "Play", 46);
    row->btnShare = Pressable("btnShare", go, {800, kRowHeight / 2}, {150, 170}, Palette::kBlue, "Share", 42);
    row->btnTrash =
        Pressable("btnTrash", go, {935, kRowHeight / 2}, {100, 170}, Color(0.86f, 0.25f, 0.30f, 1), "Del", 42);
    return go;
}

// The white play triangle, or the two pause bars, on a clear square.
UI::Sprite PlayPauseIcon(const std::string& name, bool pause) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<Engine::Texture>(kSize, kSize);
    auto& px = texture->MutablePixels();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool on;
            if (pause) on = y >= 10 && y < 54 && ((x >= 14 && x < 27) || (x >= 37 && x < 50));
            else on = x >= 16 && x < 54 && std::abs(y - 32) * 38 <= (54 - x) * 24;
            const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
            // Clear pixels stay white too, with the shape in alpha alone, so filtering at the
            // edges blends in no dark colour.
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = on ? 255 : 0;
        }
    texture->SetName(name);
    return UI::Sprite(texture, name);
}

// Builds a slider from a track, a fill and, on request, a round knob. Without the knob it still
// shows a value through the fill, which suits a bar that only displays. The fill and the knob take
// no raycasts, so touches land on the track, which carries the slider.
UI::Slider* Bar(const std::string& name, GameObject* parent, Engine::Vector2 centre, float width, Color fill,
                bool handle) {
    UI::Image* track = Block(name, parent, centre, {width, 36}, Color(1, 1, 1, 0.18f), true);
    GameObject* fillArea = UI::Factory::CreateUIObject("Fill Area", track->gameObject());
    UI::Factory::Stretch(fillArea);
    UI::Image* fillImage = UI::Factory::CreateImage("Fill", fillArea);
    // The slider sets the fill's width; it keeps the track's height.
    UI::Factory::Stretch(fillImage->gameObject());
    fillImage->SetColor(fill);
    fillImage->SetRaycastTarget(false);
    auto* slider = track->gameObject()->AddComponent<UI::Slider>();
    slider->SetFillRect(UI::RectTransform::Of(fillImage->gameObject()));
    if (handle) {
        GameObject* handleArea = UI::Factory::CreateUIObject("Handle Slide Area", track->gameObject());
        UI::Factory::Stretch(handleArea);
        UI::Image* knob = UI::Factory::CreateImage("Handle", handleArea);
        UI::Factory::Place(knob->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {70, 70});
        knob->SetSprite(Disc(128));
        knob->SetRaycastTarget(false);
        slider->SetHandleRect(UI::RectTransform::Of(knob->gameObject()));
    }
    return slider;
}

// Builds the hidden preview page and connects the player, the manager and the scrub bar. The
// player writes into target and the raw image shows the same texture, so both must keep sharing
// it. The picture covers y 430 to 1710, leaving room for the controls below it and for the two
// buttons from 1770 to 1890 above.
PreviewMyVideoUI* Preview(GameObject* page) {
    UI::Image* backdrop = Block("preview", page, {540, 960}, {1080, 1920}, Color(0.03f, 0.02f, 0.08f, 1), true);
    GameObject* go = backdrop->gameObject();
    auto* preview = go->AddComponent<PreviewMyVideoUI>();

    GameObject* screenObject = UI::Factory::CreateUIObject("videoPlayer", go);
    UI::Factory::Place(screenObject, {0, 0}, {0, 0}, {540, 1070}, {720, 1280});
    auto* picture = screenObject->AddComponent<UI::RawImage>();
    picture->SetRaycastTarget(false);
    auto target = std::make_shared<Engine::Texture>();
    target->SetName("MyVideo preview");
    picture->SetTexture(target);
    auto* player = screenObject->AddComponent<Engine::Media::VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetTargetTexture(target);

    auto* manager = go->AddComponent<NewVideoUrlManager>();
    // No video is chosen while the page is built, so neither the manager nor the player may start
    // by itself.
    manager->m_LoadOnAwake = false;
    manager->videoPlayer = player;
    UI::Image* loading = Block("loading", go, {540, 1070}, {720, 1280}, Color(0.1f, 0.08f, 0.24f, 0.9f));
    Label("Text", loading->gameObject(), "Loading...", {360, 640}, {500, 80}, 46, Palette::kSubtitle);
    manager->loading = loading->gameObject();
    UI::Text* error = Label("errorText", go, "", {540, 1070}, {900, 120}, 48, Color(1, 0.55f, 0.55f, 1));
    error->gameObject()->SetActive(false);
    manager->errorText = error;

    // Below the picture: the play button beside the position bar and the bar to drag.
    ButtonBase* play = Pressable("playButton", go, {150, 225}, {170, 130}, Palette::kGreen);
    manager->playButton = play;
    UI::Image* playImage = Block("m_PlayPause_IMG", play->gameObject(), {85, 65}, {80, 80}, Color::white());
    manager->m_PlaySprite = PlayPauseIcon("MyVideoPlay", false);
    manager->m_PauseSprite = PlayPauseIcon("MyVideoPause", true);
    playImage->SetSprite(manager->m_PlaySprite);
    manager->m_PlayPause_IMG = playImage;
    manager->m_CurrentTimerSlider = Bar("m_CurrentTimerSlider", go, {620, 265}, 720, Palette::kOrange, false);
    manager->m_CurrentTimerSlider->SetInteractable(false);
    // Bar makes its track a raycast target; this one only displays the position, so touches must
    // not land on it.
    manager->m_CurrentTimerSlider->GetComponent<UI::Image>()->SetRaycastTarget(false);
    // The knob of this bar reaches from y 155 to 225, clear of the position bar above, which
    // starts at 247.
    manager->m_InteractiveSlider = Bar("m_InteractiveSlider", go, {620, 190}, 720, Color(1, 1, 1, 0.3f), true);

    auto* scrub = manager->m_InteractiveSlider->gameObject()->AddComponent<ScrubBarTimer>();
    scrub->m_ScrubBarSlider = manager->m_InteractiveSlider;
    scrub->m_ScrubTime = Label("m_ScrubTime", go, "", {620, 340}, {400, 56}, 40, Color::white());
    scrub->newVideoUrlManager = manager;
    preview->videoUrlManager = manager;

    preview->btnBack = Pressable("btnBack", go, {300, 1830}, {380, 120}, Palette::kPanel, "Back");
    UI::Image* share = Block("btnShare", go, {780, 1830}, {380, 120}, Palette::kBlue, true);
    Label("Label", share->gameObject(), "Share", {190, 60}, {380, 120}, 52, Color::white());
    share->gameObject()->AddComponent<ShareButton>()->IgnoreInternet = false;
    go->SetActive(false);
    return preview;
}

}  // namespace

MyVideoUI* Build(GameObject* hud) {
    GameObject* page = Page("MyVideo", hud);
    auto* screen = page->AddComponent<MyVideoUI>();
    AttachGroup(screen);

    Block("Header", page, {540, 1785}, {1080, 270}, Palette::kHeader);
    Label("title", page, "My Videos", {540, 1800}, {760, 130}, 88, Palette::kTitle);
    screen->btnBack = Pressable("btnBack", page, {115, 1800}, {180, 124}, Palette::kPanel, "Back", 46);

    GameObject* area = UI::Factory::CreateUIObject("ItemArea", page);
    // Stretched over the page, then made 270 shorter and moved down by half of that: with a
    // centred pivot, a 1920-high page gives an area from 0 to 1650, which ends where the header
    // begins.
    UI::Factory::Place(area, {0, 0}, {1, 1}, {0, -270 / 2.0f}, {0, -270});
    GameObject* content = PrefabKit::ScrollColumn(area, 24, 24, 40);
    screen->container = UI::RectTransform::Of(content);
    screen->itemTemplate = std::make_shared<Engine::Prefab>("MyVideoItem", Row);

    UI::Text* empty = Label("emptyNotice", page, "No videos yet.\nTurn on \"Record this call\" before a call!",
                            {540, 1300}, {960, 240}, 46, Palette::kSubtitle, false);
    screen->emptyNotice = empty->gameObject();
    screen->preview = Preview(page);
    return screen;
}

DeleteUI* BuildDelete(GameObject* hud) {
    GameObject* page = UI::Factory::CreateUIObject("Delete", hud);
    UI::Factory::Stretch(page);
    auto* group = page->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    // The page stays active but unseen, and must let touches through to the screens beneath until
    // DeleteUI::Open has faded it in.
    group->SetBlocksRaycasts(false);
    // Once the group takes raycasts, this full-page backdrop catches touches that miss the frame,
    // so the gallery beneath does not react.
    Block("Backdrop", page, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.6f), true);
    UI::Image* frame = Block("mainFrame", page, {540, 1200}, {860, 520}, Palette::kPanel, true);
    Label("Question", frame->gameObject(), "Delete this video?", {430, 380}, {800, 100}, 58, Palette::kTitle);
    auto* screen = page->AddComponent<DeleteUI>();
    screen->Group = group;
    screen->mainFrame = UI::RectTransform::Of(frame->gameObject());
    // DeleteUI::Start hooks its buttons once and skips those not set, so both have to be assigned
    // before it runs.
    screen->acceptButton =
        Pressable("acceptButton", frame->gameObject(), {640, 140}, {320, 140}, Color(0.86f, 0.25f, 0.30f, 1), "Delete");
    screen->denyButton =
        Pressable("denyButton", frame->gameObject(), {220, 140}, {320, 140}, Palette::kGreen, "Cancel");
    return screen;
}

}  // namespace MyVideoPrefab
