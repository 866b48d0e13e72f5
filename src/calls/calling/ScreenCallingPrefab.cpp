#include "calls/calling/ScreenCallingPrefab.h"

#include <memory>
#include <string>
#include <vector>

#include "calls/calling/CallArt.h"
#include "calls/calling/CameraPreview.h"
#include "calls/calling/PopupEndCall.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/calling/SetUpVoiceCall.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/calling/UIVoiceCall.h"
#include "calls/calling/VideoManager.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/ContentCatalogues.h"
#include "platform/engine/Texture.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/VideoPlayer.h"
#include "ui/ButtonBase.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"

namespace ScreenCallingPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

using PrefabKit::Label;

namespace Palette {
using namespace PrefabKit::Palette;
constexpr Color kGo = kGreen;
}  // namespace Palette

// How each of the screens a skin row can be built as lays out the call: where the name, the
// call time and the camera picture go, and whether the time shows only in voice calls. The
// skin's name and colours come from its row.
struct SkinLook {
    const char* objectName;
    Vector2 name;
    UI::TextAnchor nameAlignment;
    Vector2 time;
    Vector2 webCam;
    bool hideTimer;
};

constexpr SkinLook kLooks[] = {
    {"WhatApps", {540, 1780}, UI::TextAnchor::MiddleCenter, {540, 1645}, {890, 1420}, false},
    {"Facebook", {400, 1790}, UI::TextAnchor::MiddleLeft, {230, 1715}, {880, 640}, false},
    {"Telegram", {540, 1700}, UI::TextAnchor::MiddleCenter, {540, 1620}, {200, 1420}, true},
};

const SkinLook& LookOf(const std::string& object) {
    for (const SkinLook& look : kLooks)
        if (object == look.objectName) return look;
    return kLooks[0];
}

constexpr float kButton = 150;
constexpr Vector2 kWebCamSize{285, 326};

GameObject* Node(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, centre, size);
    return go;
}

UI::Image* Picture(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, Color color,
                   const UI::Sprite& sprite = {}) {
    UI::Image* image = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(image->gameObject(), {0, 0}, {0, 0}, centre, size);
    image->SetColor(color);
    if (sprite) image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

UI::Image* Backdrop(const std::string& name, GameObject* parent, Color color) {
    UI::Image* image = UI::Factory::CreateImage(name, parent);
    UI::Factory::Stretch(image->gameObject());
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The other party's video, with the connecting notice that covers it until the clip is ready
// and again once it has ended.
VideoManager* Video(GameObject* screen) {
    GameObject* holder = UI::Factory::CreateUIObject("VideoCall", screen);
    UI::Factory::Stretch(holder);
    GameObject* videoObject = UI::Factory::CreateUIObject("m_videoManager", holder);
    UI::Factory::Stretch(videoObject);
    auto* picture = videoObject->AddComponent<UI::RawImage>();
    picture->SetRaycastTarget(false);
    auto target = std::make_shared<Engine::Texture>();
    target->SetName("ScreenCalling video");
    picture->SetTexture(target);
    auto* player = videoObject->AddComponent<Engine::Media::VideoPlayer>();
    player->SetTargetTexture(target);
    auto* manager = videoObject->AddComponent<VideoManager>();
    manager->m_VideoPlayer = player;

    UI::Image* loading = Backdrop("loading", holder, Palette::kNight);
    Picture("Ring", loading->gameObject(), {540, 1040}, {220, 220}, Color(1, 1, 1, 0.12f), CallArt::Circle());
    Picture("Dot", loading->gameObject(), {540, 1040}, {120, 120}, Color(1, 1, 1, 0.25f), CallArt::Circle());
    // Above the ring, so the call-ended card hides the notice that comes back with it.
    Label("Text", loading->gameObject(), "Connecting...", {540, 1250}, {900, 90}, 52, Palette::kSubtitle);
    manager->loading = loading->gameObject();
    return manager;
}

// One skin's overlay: a coloured band with the name at the top, and the character's picture
// that covers the video in voice mode.
UIVoiceCall* VoiceOverlay(GameObject* parent, const CallSkin& row) {
    const SkinLook& look = LookOf(row.object);
    GameObject* go = UI::Factory::CreateUIObject(row.object, parent);
    UI::Factory::Stretch(go);
    auto* overlay = go->AddComponent<UIVoiceCall>();

    UI::Image* background = Backdrop("backgroundImg", go, Color::white());
    background->SetPreserveAspect(false);
    Backdrop("Shade", background->gameObject(), Color(0, 0, 0, 0.45f));
    Picture("Frame", background->gameObject(), {540, 1100}, {400, 500}, Color::white(),
            CallArt::RoundedRect(400, 500, 44));
    UI::Image* avatar = Picture("avatarImg", background->gameObject(), {540, 1100}, {364, 464}, Color::white());
    avatar->SetPreserveAspect(true);
    Label("VoiceLabel", background->gameObject(), "Voice call", {540, 790}, {900, 70}, 44, Color(1, 1, 1, 0.85f),
          false);
    background->gameObject()->SetActive(false);
    overlay->backgroundImg = background;
    overlay->avatarImg = avatar;

    // The band fades into the picture below it, so the names stay readable on any clip.
    UI::Image* band =
        Picture("Band", go, {540, 1660}, {1080, 520}, CallSkin::ColorOf(row.palette.band), CallArt::Fade());
    (void)band;
    const bool left = look.nameAlignment == UI::TextAnchor::MiddleLeft;
    const float nameWidth = left ? 680 : 1000;
    overlay->nameText =
        Label("nameText", go, "", look.name, {nameWidth, 100}, 64, Color::white(), true, look.nameAlignment);
    Vector2 subtitleAt = left ? Vector2{look.name.x, look.name.y + 70} : Vector2{look.name.x, look.name.y + 75};
    Label("Subtitle", go, row.name + " call", subtitleAt, {nameWidth, 50}, 34, Color(1, 1, 1, 0.8f), false,
          look.nameAlignment);
    overlay->timeAnchor = UI::RectTransform::Of(Node("timeAnchor", go, look.time, {10, 10}));
    overlay->webCamAnchor = UI::RectTransform::Of(Node("webCamAnchor", go, look.webCam, {10, 10}));
    overlay->hideTimer = look.hideTimer;
    return overlay;
}

// The user's camera in a light frame; the frame is what the skins move about.
CameraPreview* WebCam(GameObject* screen, const SkinLook& first) {
    UI::Image* frame = Picture("m_cameraPreview", screen, first.webCam, kWebCamSize + Vector2{16, 16},
                               Color(1, 1, 1, 0.9f), CallArt::RoundedRect(301, 342, 28));
    auto* preview = frame->gameObject()->AddComponent<CameraPreview>();
    GameObject* go = Node("Picture", frame->gameObject(), {150.5f, 171}, kWebCamSize);
    auto* picture = go->AddComponent<UI::RawImage>();
    picture->SetRaycastTarget(false);
    // Dark until the first camera frame arrives.
    auto dark = std::make_shared<Engine::Texture>(2, 2);
    dark->Fill(Color(0.08f, 0.07f, 0.16f, 1));
    picture->SetTexture(dark);
    preview->idlePicture = dark;
    auto* fitter = go->AddComponent<UI::AspectRatioFitter>();
    fitter->aspectMode = UI::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter->aspectRatio = kWebCamSize.x / kWebCamSize.y;
    preview->rawImage = picture;
    preview->aspectFitter = fitter;
    UI::Image* placeholder = UI::Factory::CreateImage("AvatarNull", frame->gameObject());
    UI::Factory::Place(placeholder->gameObject(), {0, 0}, {0, 0}, {150.5f, 171}, kWebCamSize);
    placeholder->SetSprite(ContentSprite::Load("pictures/call_skins/avatar_null.png"));
    placeholder->SetRaycastTarget(false);
    placeholder->gameObject()->SetActive(false);
    preview->AvatarNull = placeholder->gameObject();
    return preview;
}

// A call button: a round plate (shown only by skins with round buttons), its icon, and the
// icon's label (shown only by skins with labels).
ButtonBase* CallButton(const std::string& name, GameObject* parent, const UI::Sprite& icon, const std::string& label,
                       float iconSize = 84) {
    UI::Image* plate = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(plate->gameObject(), {0, 0}, {0, 0}, {540, 150}, {kButton, kButton});
    plate->SetSprite(CallArt::FrostedCircle());
    plate->SetColor(Color(1, 1, 1, 0));
    auto* button = plate->gameObject()->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;
    UI::Image* glyph =
        Picture("Icon", plate->gameObject(), {kButton / 2, kButton / 2}, {iconSize, iconSize}, Color::white(), icon);
    Label("Label", glyph->gameObject(), label, {iconSize / 2, iconSize / 2 - 135}, {260, 50}, 34, Color::white(), false)
        ->gameObject()
        ->SetActive(false);
    return button;
}

// A row of empty slots that a layout group spreads over its width.
UI::HorizontalLayoutGroup* SlotRow(const std::string& name, GameObject* parent, float width, int count,
                                   std::vector<Engine::Ref<UI::RectTransform>>& slots) {
    GameObject* row = Node(name, parent, {540, 150}, {width, kButton});
    auto* group = row->AddComponent<UI::HorizontalLayoutGroup>();
    group->childAlignment = UI::TextAnchor::MiddleCenter;
    group->childControlWidth = true;
    group->childControlHeight = false;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    group->spacing = UIButtonAnim::kSpacing;
    for (int i = 0; i < count; ++i)
        slots.push_back(UI::RectTransform::Of(Node("Slot" + std::to_string(i), row, {0, 0}, {0, kButton})));
    return group;
}

UIButtonAnim* ControlBar(GameObject* screen, const UI::Sprite& hangUp) {
    GameObject* go = Node("m_UIButtonAnim", screen, {540, 170}, {1080, 300});
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    auto* bar = go->AddComponent<UIButtonAnim>();

    bar->rect = UI::RectTransform::Of(Node("rect", go, {540, 150}, {1040, 230}));
    UI::RectTransform* plate = UI::RectTransform::Of(Node("background", go, {540, 150}, {1040, 230}));
    bar->background = plate;
    UI::Image* green = Backdrop("bgWhatApps", plate->gameObject(), Color(0.07f, 0.13f, 0.14f, 0.92f));
    green->SetSprite(CallArt::RoundedRect(1040, 230, 60));
    UI::Image* violet = Backdrop("bgFacebook", plate->gameObject(), Color(0.16f, 0.12f, 0.26f, 0.92f));
    violet->SetSprite(CallArt::RoundedRect(800, 190, 95));
    violet->gameObject()->SetActive(false);
    bar->bgWhatApps = green->gameObject();
    bar->bgFacebook = violet->gameObject();

    bar->horizontalLayoutGroupCamShow = SlotRow("listButtonPosition", go, 960, 4, bar->listbtnPos);
    bar->horizontalLayoutGroupCamOff = SlotRow("listButtonCamOffPos", go, 760, 3, bar->listbtnPosCamOff);
    bar->listButtonPosition = UI::RectTransform::Of(bar->horizontalLayoutGroupCamShow->gameObject());
    bar->listButtonCamOffPos = UI::RectTransform::Of(bar->horizontalLayoutGroupCamOff->gameObject());

    bar->btnCamSwipe = CallButton("btnCamSwipe", go, CallArt::FlipGlyph(), "Flip");
    bar->btnVideoCall = CallButton("btnVideoCall", go, CallArt::CameraGlyph(), "Camera");
    UI::Image* mark = Picture("X", bar->btnVideoCall->gameObject(), {kButton / 2, kButton / 2}, {96, 96},
                              Color(1, 0.36f, 0.36f, 1), CallArt::Slash());
    mark->gameObject()->SetActive(false);
    bar->X = mark->rectTransform();

    bar->btnMicro = CallButton("btnMicro", go, CallArt::MicGlyph(false), "Mute");
    // The muted icon is the microphone's second child, with its own label.
    UI::Image* muted = Picture("Muted", bar->btnMicro->gameObject(), {kButton / 2, kButton / 2}, {84, 84},
                               Color::white(), CallArt::MicGlyph(true));
    Label("Label", muted->gameObject(), "Unmute", {42, 42 - 135}, {260, 50}, 34, Color::white(), false)
        ->gameObject()
        ->SetActive(false);
    muted->gameObject()->SetActive(false);

    bar->btnEndCall = CallButton("btnEndCall", go, hangUp ? hangUp : CallArt::Slash(), "End", hangUp ? kButton : 84);
    // Without the skin pictures the hang-up button is a plain red disc with a white stroke.
    if (!hangUp) bar->btnEndCall->GetComponent<UI::Image>()->SetColor(Color(0.93f, 0.27f, 0.27f, 1));
    return bar;
}

// The call-ended card: the character's icon on a soft glow of itself, the name and the button
// that leaves the call.
PopupEndCall* EndCard(GameObject* screen, ButtonBase*& leave) {
    UI::Image* backdrop = Backdrop("m_PopUpEndCall", screen, Color(0, 0, 0, 0.6f));
    backdrop->SetRaycastTarget(true);  // the call behind it takes no more taps
    GameObject* go = backdrop->gameObject();
    auto* card = go->AddComponent<PopupEndCall>();
    // Everything sits above the bottom slot, where the MREC shows once the call has ended.
    Picture("Card", go, {540, 1290}, {860, 860}, Palette::kPanel, CallArt::RoundedRect(860, 860, 60));
    Label("Title", go, "Call ended", {540, 1635}, {800, 100}, 66, Palette::kTitle);
    card->imageBG = Picture("imgBG", go, {540, 1420}, {330, 330}, Color(1, 1, 1, 0.25f));
    UI::Image* logo = Picture("imgLogo", go, {540, 1420}, {250, 250}, Color::white());
    logo->SetPreserveAspect(true);
    Label("tmpName", go, "", {540, 1200}, {800, 90}, 56, Color::white());
    Label("Hint", go, "What a prank! Call someone else?", {540, 1125}, {800, 60}, 36, Palette::kSubtitle, false);
    UI::Image* button = UI::Factory::CreateImage("m_btnEndCall", go);
    UI::Factory::Place(button->gameObject(), {0, 0}, {0, 0}, {540, 965}, {560, 140});
    button->SetSprite(CallArt::RoundedRect(560, 140, 70));
    button->SetColor(Palette::kGo);
    Label("Label", button->gameObject(), "Leave", {280, 70}, {520, 120}, 56, Color::white());
    leave = button->gameObject()->AddComponent<ButtonBase>();
    leave->IgnoreInternet = false;
    go->SetActive(false);
    return card;
}

}  // namespace

ScreenCallingUI* Build(GameObject* hud) {
    GameObject* go = UI::Factory::CreateUIObject("ScreenCalling", hud);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    go->AddComponent<UI::Image>()->SetColor(Color::black());
    auto* screen = go->AddComponent<ScreenCallingUI>();
    screen->Group = group;

    screen->m_videoManager = Video(go);

    GameObject* skins = UI::Factory::CreateUIObject("m_AppBackGround", go);
    UI::Factory::Stretch(skins);
    auto* skinsGroup = skins->AddComponent<UI::CanvasGroup>();
    skinsGroup->SetAlpha(0);
    skinsGroup->SetBlocksRaycasts(false);
    auto* voice = skins->AddComponent<SetUpVoiceCall>();
    // One overlay a skin row, in app-id order; the first one's look stands until a call sets one.
    const CallSkinAsset* rows = ContentCatalogues::CallSkins();
    for (const CallSkin& row : rows ? rows->skins : std::vector<CallSkin>{})
        voice->UIList.push_back(VoiceOverlay(skins, row));
    for (size_t i = 1; i < voice->UIList.size(); ++i) voice->UIList[i]->gameObject()->SetActive(false);
    if (!voice->UIList.empty()) voice->currentUIVoiceCall = voice->UIList[0];
    screen->m_AppBackGround = skinsGroup;

    const SkinLook& first = LookOf(rows && !rows->skins.empty() ? rows->skins.front().object : std::string());
    screen->m_cameraPreview = WebCam(go, first);
    screen->timer = Label("timer", go, "00:00", first.time, {320, 70}, 46, Color::white());
    // The hang-up button wears the first skin's decline picture.
    screen->m_UIButtonAnim =
        ControlBar(go, rows && !rows->skins.empty() ? ContentSprite::Load(rows->skins.front().decline) : UI::Sprite());
    ButtonBase* leave = nullptr;
    screen->m_PopUpEndCall = EndCard(go, leave)->gameObject();
    screen->m_btnEndCall = leave;

    // Over the end card while a recorded call is saved; the card waits for it.
    UI::Image* saving = Backdrop("popupSaving", go, Color(0, 0, 0, 0.6f));
    saving->SetRaycastTarget(true);
    Label("Text", saving->gameObject(), "Saving your video...", {540, 1290}, {860, 100}, 56, Color::white());
    saving->gameObject()->SetActive(false);
    screen->popupSaving = saving->gameObject();
    return screen;
}

}  // namespace ScreenCallingPrefab
