#include "calls/incoming/CallPrefab.h"

#include <string>
#include <vector>

#include "calls/incoming/CallUI.h"
#include "calls/incoming/FacebookUI.h"
#include "calls/incoming/ScreenDecline.h"
#include "calls/incoming/TelegramUI.h"
#include "calls/incoming/WebcamPreview.h"
#include "calls/incoming/WhatAppsUI.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/ContentCatalogues.h"
#include "platform/engine/Runtime.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/ButtonBase.h"
#include "ui/ContentSprite.h"
#include "ui/PrefabKit.h"

namespace CallPrefab {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using PrefabKit::Label;

UI::Image* Picture(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, const std::string& art,
                   Color fallback) {
    UI::Image* image = UI::Factory::CreateImage(name, parent);
    UI::Factory::Place(image->gameObject(), {0, 0}, {0, 0}, centre, size);
    UI::Sprite sprite = ContentSprite::Load(art);
    if (sprite.texture) {
        image->SetSprite(sprite);
        image->SetColor(Color::white());
    } else {
        image->SetColor(fallback);
    }
    image->SetRaycastTarget(false);
    return image;
}

UI::Image* FullPicture(const std::string& name, GameObject* parent, const std::string& art, Color fallback) {
    UI::Image* image = Picture(name, parent, {0, 0}, {0, 0}, art, fallback);
    UI::Factory::Stretch(image->gameObject());
    return image;
}

// A round call button with its word below it.
ButtonBase* RoundButton(const std::string& name, GameObject* parent, Vector2 centre, float size, const std::string& art,
                        Color fallback, const std::string& word, Color wordColor) {
    UI::Image* image = Picture(name, parent, centre, {size, size}, art, fallback);
    image->SetRaycastTarget(true);
    auto* button = image->gameObject()->AddComponent<ButtonBase>();
    button->IgnoreInternet = false;  // a fake call needs no internet
    if (!word.empty()) Label("Label", image->gameObject(), word, {size / 2, -40}, {360, 60}, 38, wordColor, false);
    return button;
}

// The "video call" or "voice call" mark: a small picture and its words side by side.
GameObject* Marker(const std::string& name, GameObject* parent, Vector2 centre, const std::string& art,
                   const std::string& words, Color color) {
    constexpr int kFont = 44;
    GameObject* go = UI::Factory::CreateUIObject(name, parent);
    UI::Factory::Place(go, {0, 0}, {0, 0}, centre, {700, 80});
    // The words are centred; the picture sits just left of them (about half an em a letter).
    float wordsWidth = static_cast<float>(words.size()) * kFont * 0.5f;
    Label("Label", go, words, {385, 40}, {630, 80}, kFont, color, false);
    // The mark's picture is white: it takes the colour of its words.
    Picture("Icon", go, {385 - wordsWidth / 2 - 45, 40}, {64, 64}, art, Color(color.r, color.g, color.b, 0.6f))
        ->SetColor(color);
    return go;
}

// The skin root: a full-screen panel with its own canvas group, shown or hidden as a whole.
template <class Skin>
Skin* SkinPanel(const std::string& name, GameObject* call) {
    GameObject* go = UI::Factory::CreateUIObject(name, call);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    auto* skin = go->AddComponent<Skin>();
    skin->canvasGroup = group;
    return skin;
}

namespace Palette {
using PrefabKit::Palette::kNight;
constexpr Color kGreen{0.14f, 0.80f, 0.40f, 1};
constexpr Color kRed{0.93f, 0.23f, 0.26f, 1};
constexpr Color kSoft{1, 1, 1, 0.78f};
Color Of(const std::vector<float>& rgba) { return CallSkin::ColorOf(rgba); }
}  // namespace Palette

// The caller at the top, the camera showing through, and along the bottom: hang up, the answer
// icon (swiped up with its hint, or tapped), the message button.
WhatAppsUI* BuildWhatApps(GameObject* call, const CallSkin& row, GameObject* avatarNull) {
    auto* skin = SkinPanel<WhatAppsUI>(row.object, call);
    GameObject* go = skin->gameObject();
    skin->AvatarNull = avatarNull;
    // Voice calls: the caller's picture large over a dark screen (no camera then).
    UI::Image* background = FullPicture("background", go, "", Color(1, 1, 1, 0.3f));
    background->SetPreserveAspect(true);
    skin->background = background;
    // A green tint that lets the camera show through, darker at the top and the bottom.
    UI::Image* tint = FullPicture("Tint", go, row.background.path, Palette::Of(row.palette.screen));
    tint->SetColor(Color(1, 1, 1, 0.55f));
    FullPicture("TopShade", go, "", Color(0, 0, 0, 0.35f))->rectTransform()->SetAnchors({0, 0.7f}, {1, 1});
    FullPicture("BottomShade", go, "", Color(0, 0, 0, 0.45f))->rectTransform()->SetAnchors({0, 0}, {1, 0.34f});

    skin->videoImg =
        Marker("videoImg", go, {540, 1800}, row.videoCall.path, "Video call", Palette::Of(row.palette.hint));
    skin->voiceImg =
        Marker("voiceImg", go, {540, 1800}, row.voiceCall.path, "Voice call", Palette::Of(row.palette.hint));
    skin->avatarCharacter = Picture("avatarCharacter", go, {540, 1530}, {300, 300}, "", Color::white());
    skin->avatarCharacter->SetPreserveAspect(true);
    skin->textName = Label("textName", go, "", {540, 1300}, {1000, 110}, 76, Palette::Of(row.palette.name), true);
    Label("Ringing", go, "Ringing...", {540, 1215}, {1000, 60}, 40, Palette::Of(row.palette.hint), false);

    skin->btnDeline =
        RoundButton("btnDeline", go, {190, 300}, 170, row.decline.path, Palette::kRed, "Decline", Color::white());
    skin->bnMess =
        RoundButton("bnMess", go, {890, 300}, 140, row.message.path, Color(1, 1, 1, 0.3f), "Message", Color::white());

    // The answer column: the icon rests at its bottom and is pulled up to answer.
    UI::Image* column = Picture("btnAccept", go, {540, 385}, {260, 520}, "", Color(1, 1, 1, 0));
    column->SetRaycastTarget(true);
    auto* accept = column->gameObject()->AddComponent<ButtonBase>();
    accept->IgnoreInternet = false;
    // An icon that is swiped answers by its drag, never by a click: a click would play the
    // call player's click sound in place of the ring.
    accept->SetState(!row.answerBySwipe);
    skin->answerBySwipe = row.answerBySwipe;
    skin->btnAccept = accept;
    UI::Image* icon = Picture("Icon", column->gameObject(), {130, 115}, {190, 190}, row.accept.path, Palette::kGreen);
    icon->SetRaycastTarget(true);
    skin->Icon = icon->rectTransform();
    GameObject* hint = UI::Factory::CreateUIObject("vector", go);
    UI::Factory::Place(hint, {0, 0}, {0, 0}, {540, 500}, {400, 300});
    Picture("Chevrons", hint, {200, 215}, {110, 110}, row.swipeHint.path, Color(1, 1, 1, 0.7f));
    Label("Hint", hint, "Swipe up to answer", {200, 60}, {400, 60}, 38, Color::white(), false);
    skin->vector = hint;
    return skin;
}

// The caller large in the middle, tap buttons with a message button.
FacebookUI* BuildFacebook(GameObject* call, const CallSkin& row) {
    auto* skin = SkinPanel<FacebookUI>(row.object, call);
    GameObject* go = skin->gameObject();
    FullPicture("Background", go, row.background.path, Palette::Of(row.palette.screen));
    skin->AvatarBG = Picture("AvatarBG", go, {540, 1240}, {980, 980}, "", Color(1, 1, 1, 0.12f));
    skin->AvatarBG->SetPreserveAspect(true);
    Label("AppName", go, row.name, {540, 1800}, {1000, 70}, 44, Palette::Of(row.palette.hint), true);
    skin->Avatar = Picture("Avatar", go, {540, 1300}, {390, 390}, "", Color::white());
    skin->Avatar->SetPreserveAspect(true);
    skin->nameText =
        Label("nameText", go, "", {540, 1000}, {1000, 110}, 80, Palette::Of(row.palette.name), true)->gameObject();
    skin->videoCallImg = Marker("videoCallImg", go, {540, 900}, row.videoCall.path, "Incoming video call",
                                Palette::Of(row.palette.hint));
    skin->voiceCallImg = Marker("voiceCallImg", go, {540, 900}, row.voiceCall.path, "Incoming voice call",
                                Palette::Of(row.palette.hint));
    skin->btnCancel =
        RoundButton("btnCancel", go, {230, 330}, 180, row.decline.path, Palette::kRed, "Decline", Color::white());
    skin->btnMess =
        RoundButton("btnMess", go, {540, 330}, 140, row.message.path, Color(1, 1, 1, 0.3f), "Message", Color::white());
    skin->btnAccept =
        RoundButton("btnAccept", go, {850, 330}, 180, row.accept.path, Palette::kGreen, "Accept", Color::white());
    return skin;
}

// The caller in the upper half, two tap buttons.
TelegramUI* BuildTelegram(GameObject* call, const CallSkin& row) {
    auto* skin = SkinPanel<TelegramUI>(row.object, call);
    GameObject* go = skin->gameObject();
    FullPicture("Background", go, row.background.path, Palette::Of(row.palette.screen));
    Label("AppName", go, row.name, {540, 1800}, {1000, 70}, 44, Palette::Of(row.palette.hint), true);
    skin->avatarCharacter = Picture("avatarCharacter", go, {540, 1380}, {400, 400}, "", Color::white());
    skin->avatarCharacter->SetPreserveAspect(true);
    auto* fitter = skin->avatarCharacter->gameObject()->AddComponent<UI::AspectRatioFitter>();
    fitter->aspectMode = UI::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter->aspectRatio = 1;
    skin->aspectRatioFitter = fitter;
    skin->name = Label("name", go, "", {540, 1080}, {1000, 110}, 80, Palette::Of(row.palette.name), true);
    skin->videoCall =
        Marker("videoCall", go, {540, 975}, row.videoCall.path, "Video call...", Palette::Of(row.palette.hint));
    skin->voiceCall =
        Marker("voiceCall", go, {540, 975}, row.voiceCall.path, "Voice call...", Palette::Of(row.palette.hint));
    skin->btnDeline = RoundButton("btnDeline", go, {290, 340}, 180, row.decline.path, Palette::kRed, "Decline",
                                  Palette::Of(row.palette.name));
    skin->btnAccept = RoundButton("btnAccept", go, {790, 340}, 180, row.accept.path, Palette::kGreen, "Accept",
                                  Palette::Of(row.palette.name));
    return skin;
}

// The user's front camera filling the screen; the stand-in picture when there is none.
WebcamPreview* BuildWebcam(GameObject* call, const CallSkinAsset* skins) {
    UI::Image* backdrop = FullPicture("WebcamPreview", call, "", Color(0.02f, 0.05f, 0.05f, 1));
    GameObject* go = backdrop->gameObject();
    auto* preview = go->AddComponent<WebcamPreview>();
    GameObject* picture = UI::Factory::CreateUIObject("rawImage", go);
    UI::Factory::Stretch(picture);
    auto* raw = picture->AddComponent<UI::RawImage>();
    raw->SetRaycastTarget(false);
    raw->SetColor(Color(1, 1, 1, 0));  // nothing to draw until the camera's first frame
    auto* fitter = picture->AddComponent<UI::AspectRatioFitter>();
    fitter->aspectMode = UI::AspectRatioFitter::AspectMode::EnvelopeParent;
    fitter->aspectRatio = 1080.f / 1920.f;
    preview->rawImage = raw;
    preview->aspectFitter = fitter;
    UI::Image* none = Picture("AvatarNull", go, {540, 860}, {300, 400}, skins ? skins->avatarNull.path : std::string(),
                              Color(1, 1, 1, 0.15f));
    none->SetPreserveAspect(true);
    Label("Label", none->gameObject(), "No camera", {150, -30}, {450, 60}, 36, Palette::kSoft, false);
    none->gameObject()->SetActive(false);
    preview->AvatarNull = none->gameObject();
    return preview;
}

ScreenDecline* BuildDecline(GameObject* call) {
    UI::Image* backdrop = FullPicture("screenDecline", call, "", Color(0.06f, 0.05f, 0.14f, 1));
    backdrop->SetRaycastTarget(true);  // nothing under the declined view answers any more
    GameObject* go = backdrop->gameObject();
    // Laid out in the upper half: the MREC takes the bottom of the screen meanwhile.
    UI::Image* avatarBG = Picture("AvatarBG", go, {540, 1400}, {1000, 1000}, "", Color(1, 1, 1, 0.1f));
    avatarBG->SetPreserveAspect(true);
    UI::Image* avatar = Picture("Avatar", go, {540, 1480}, {380, 380}, "", Color::white());
    avatar->SetPreserveAspect(true);
    UI::Text* name = Label("Name", go, "", {540, 1200}, {1000, 110}, 76, Color::white(), true);
    Label("Declined", go, "Call declined", {540, 1100}, {1000, 70}, 48, Palette::kRed, true);
    auto* decline = go->AddComponent<ScreenDecline>();
    decline->avatar = avatar;
    decline->avatarBG = avatarBG;
    decline->textName = name;
    go->SetActive(false);
    return decline;
}

}  // namespace

CallUI* Build(GameObject* hud) {
    Engine::BuildScope scope;
    const CallSkinAsset* skins = ContentCatalogues::CallSkins();
    GameObject* go = UI::Factory::CreateUIObject("Call", hud);
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    go->AddComponent<UI::Image>()->SetColor(Palette::kNight);

    // The caller layer under the skins.
    GameObject* caller = UI::Factory::CreateUIObject("Caller", go);
    UI::Factory::Stretch(caller);
    UI::Image* imgChar = FullPicture("imgChar", caller, "", Color(1, 1, 1, 0));
    imgChar->SetPreserveAspect(true);
    UI::Image* imgAvatar = Picture("imgAvatar", caller, {540, 1300}, {360, 360}, "", Color::white());
    imgAvatar->SetPreserveAspect(true);
    UI::Text* textName = Label("textName", caller, "", {540, 1040}, {1000, 110}, 76, Color::white(), true);

    WebcamPreview* webcam = BuildWebcam(go, skins);
    // One skin a row of the catalogue, in app-id order, each built as the screen its row names.
    std::vector<Engine::Ref<CallWaitingUI>> listUI;
    WhatAppsUI* firstWhatApps = nullptr;
    for (const CallSkin& row : skins ? skins->skins : std::vector<CallSkin>{}) {
        CallWaitingUI* skin = nullptr;
        if (row.object == "WhatApps") {
            WhatAppsUI* whatApps = BuildWhatApps(go, row, webcam->AvatarNull.Get());
            if (!firstWhatApps) firstWhatApps = whatApps;
            skin = whatApps;
        } else if (row.object == "Facebook") {
            skin = BuildFacebook(go, row);
        } else {
            skin = BuildTelegram(go, row);
        }
        // The scene shows the first skin until a call prepares one.
        skin->SetActive(listUI.empty());
        listUI.emplace_back(skin);
    }
    ScreenDecline* decline = BuildDecline(go);
    UI::Image* imgBreak =
        FullPicture("imgBreak", go, skins ? skins->imgBreak.path : std::string(), Color(1, 1, 1, 0.6f));
    imgBreak->SetRaycastTarget(true);
    imgBreak->gameObject()->SetActive(false);

    auto* call = go->AddComponent<CallUI>();
    call->Group = group;
    call->mainCam = hud->GetComponentInParent<UI::Canvas>();
    if (firstWhatApps) {
        call->btnAccept = firstWhatApps->btnAccept;
        call->btnCancel = firstWhatApps->btnDeline;
    }
    call->screenDecline = decline;
    call->imgChar = imgChar;
    call->imgBreak = imgBreak;
    call->imgAvatar = imgAvatar;
    call->textName = textName;
    call->listUI = std::move(listUI);
    call->webcamPreview = webcam;
    return call;
}

}  // namespace CallPrefab
