#include "calls/incoming/CallPrefab.h"

#include <fstream>
#include <sstream>
#include <string>

#include "calls/incoming/CallUI.h"
#include "calls/incoming/FacebookUI.h"
#include "calls/incoming/ScreenDecline.h"
#include "calls/incoming/TelegramUI.h"
#include "calls/incoming/WebcamPreview.h"
#include "calls/incoming/WhatAppsUI.h"
#include "core/assets/ContentCatalogues.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/system/Json.h"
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

constexpr const char* kSkinCatalogue = "catalogues/call_skins.json";

// The pictures of one skin, as content paths (empty where the pack has none).
struct SkinArt {
    std::string background, accept, decline, message, videoCall, voiceCall, swipeHint;
};

struct CallArt {
    SkinArt skins[3];
    std::string imgBreak, avatarNull;
};

std::string PathIn(const Engine::System::Json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The skin catalogue of the loaded content pack; without one every picture stays empty.
CallArt ReadArt() {
    CallArt art;
    std::string file = ContentCatalogues::FileOf(ContentRef{kSkinCatalogue});
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) return art;
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = Engine::System::JsonText::Parse(text.str());
    if (!parsed.ok() || !parsed.value().is_object()) {
        Engine::Log::Error("{0}: the call skins cannot be read; the call shows plain shapes", kSkinCatalogue);
        return art;
    }
    const Engine::System::Json& json = parsed.value();
    art.imgBreak = PathIn(json, "imgBreak");
    art.avatarNull = PathIn(json, "avatarNull");
    if (auto skins = json.find("skins"); skins != json.end() && skins->is_array()) {
        for (const Engine::System::Json& skin : *skins) {
            auto id = skin.find("appId");
            if (id == skin.end() || !id->is_number_integer()) continue;
            int appId = id->get<int>();
            if (appId < 0 || appId > 2) continue;
            art.skins[appId] = {PathIn(skin, "background"), PathIn(skin, "accept"),    PathIn(skin, "decline"),
                                PathIn(skin, "message"),    PathIn(skin, "videoCall"), PathIn(skin, "voiceCall"),
                                PathIn(skin, "swipeHint")};
        }
    }
    return art;
}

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
constexpr Color kGreenDark{0.03f, 0.17f, 0.15f, 1};
constexpr Color kRed{0.93f, 0.23f, 0.26f, 1};
constexpr Color kViolet{0.55f, 0.22f, 0.80f, 1};
constexpr Color kSky{0.55f, 0.80f, 0.98f, 1};
constexpr Color kSkyText{0.10f, 0.22f, 0.40f, 1};
constexpr Color kSoft{1, 1, 1, 0.78f};
}  // namespace Palette

// Skin 0: the caller at the top, the camera showing through, and along the bottom: hang up,
// the answer icon to swipe up with its hint, the message button.
WhatAppsUI* BuildWhatApps(GameObject* call, const SkinArt& art, GameObject* avatarNull) {
    auto* skin = SkinPanel<WhatAppsUI>("WhatApps", call);
    GameObject* go = skin->gameObject();
    skin->AvatarNull = avatarNull;
    // Voice calls: the caller's picture large over a dark screen (no camera then).
    UI::Image* background = FullPicture("background", go, "", Color(1, 1, 1, 0.3f));
    background->SetPreserveAspect(true);
    skin->background = background;
    // A green tint that lets the camera show through, darker at the top and the bottom.
    UI::Image* tint = FullPicture("Tint", go, art.background, Palette::kGreenDark);
    tint->SetColor(Color(1, 1, 1, 0.55f));
    FullPicture("TopShade", go, "", Color(0, 0, 0, 0.35f))->rectTransform()->SetAnchors({0, 0.7f}, {1, 1});
    FullPicture("BottomShade", go, "", Color(0, 0, 0, 0.45f))->rectTransform()->SetAnchors({0, 0}, {1, 0.34f});

    skin->videoImg = Marker("videoImg", go, {540, 1800}, art.videoCall, "Video call", Palette::kSoft);
    skin->voiceImg = Marker("voiceImg", go, {540, 1800}, art.voiceCall, "Voice call", Palette::kSoft);
    skin->avatarCharacter = Picture("avatarCharacter", go, {540, 1530}, {300, 300}, "", Color::white());
    skin->avatarCharacter->SetPreserveAspect(true);
    skin->textName = Label("textName", go, "", {540, 1300}, {1000, 110}, 76, Color::white(), true);
    Label("Ringing", go, "Ringing...", {540, 1215}, {1000, 60}, 40, Palette::kSoft, false);

    skin->btnDeline = RoundButton("btnDeline", go, {190, 300}, 170, art.decline, Palette::kRed, "Decline", Color::white());
    skin->bnMess = RoundButton("bnMess", go, {890, 300}, 140, art.message, Color(1, 1, 1, 0.3f), "Message", Color::white());

    // The answer column: the icon rests at its bottom and is pulled up to answer.
    UI::Image* column = Picture("btnAccept", go, {540, 385}, {260, 520}, "", Color(1, 1, 1, 0));
    column->SetRaycastTarget(true);
    auto* accept = column->gameObject()->AddComponent<ButtonBase>();
    accept->IgnoreInternet = false;
    // The icon answers by its drag, never by a click: a click would play the call player's
    // click sound in place of the ring.
    accept->SetState(false);
    skin->btnAccept = accept;
    UI::Image* icon = Picture("Icon", column->gameObject(), {130, 115}, {190, 190}, art.accept, Palette::kGreen);
    icon->SetRaycastTarget(true);
    skin->Icon = icon->rectTransform();
    GameObject* hint = UI::Factory::CreateUIObject("vector", go);
    UI::Factory::Place(hint, {0, 0}, {0, 0}, {540, 500}, {400, 300});
    Picture("Chevrons", hint, {200, 215}, {110, 110}, art.swipeHint, Color(1, 1, 1, 0.7f));
    Label("Hint", hint, "Swipe up to answer", {200, 60}, {400, 60}, 38, Color::white(), false);
    skin->vector = hint;
    return skin;
}

// Skin 1: violet, the caller large in the middle, tap buttons with a message button.
FacebookUI* BuildFacebook(GameObject* call, const SkinArt& art) {
    auto* skin = SkinPanel<FacebookUI>("Facebook", call);
    GameObject* go = skin->gameObject();
    FullPicture("Background", go, art.background, Palette::kViolet);
    skin->AvatarBG = Picture("AvatarBG", go, {540, 1240}, {980, 980}, "", Color(1, 1, 1, 0.12f));
    skin->AvatarBG->SetPreserveAspect(true);
    Label("AppName", go, "Violet chat", {540, 1800}, {1000, 70}, 44, Palette::kSoft, true);
    skin->Avatar = Picture("Avatar", go, {540, 1300}, {390, 390}, "", Color::white());
    skin->Avatar->SetPreserveAspect(true);
    skin->nameText = Label("nameText", go, "", {540, 1000}, {1000, 110}, 80, Color::white(), true)->gameObject();
    skin->videoCallImg = Marker("videoCallImg", go, {540, 900}, art.videoCall, "Incoming video call", Palette::kSoft);
    skin->voiceCallImg = Marker("voiceCallImg", go, {540, 900}, art.voiceCall, "Incoming voice call", Palette::kSoft);
    skin->btnCancel = RoundButton("btnCancel", go, {230, 330}, 180, art.decline, Palette::kRed, "Decline", Color::white());
    skin->btnMess = RoundButton("btnMess", go, {540, 330}, 140, art.message, Color(1, 1, 1, 0.3f), "Message", Color::white());
    skin->btnAccept = RoundButton("btnAccept", go, {850, 330}, 180, art.accept, Palette::kGreen, "Accept", Color::white());
    return skin;
}

// Skin 2: light blue, the caller in the upper half, two tap buttons.
TelegramUI* BuildTelegram(GameObject* call, const SkinArt& art) {
    auto* skin = SkinPanel<TelegramUI>("Telegram", call);
    GameObject* go = skin->gameObject();
    FullPicture("Background", go, art.background, Palette::kSky);
    Label("AppName", go, "Sky chat", {540, 1800}, {1000, 70}, 44, Palette::kSkyText, true);
    skin->avatarCharacter = Picture("avatarCharacter", go, {540, 1380}, {400, 400}, "", Color::white());
    skin->avatarCharacter->SetPreserveAspect(true);
    auto* fitter = skin->avatarCharacter->gameObject()->AddComponent<UI::AspectRatioFitter>();
    fitter->aspectMode = UI::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter->aspectRatio = 1;
    skin->aspectRatioFitter = fitter;
    skin->name = Label("name", go, "", {540, 1080}, {1000, 110}, 80, Palette::kSkyText, true);
    skin->videoCall = Marker("videoCall", go, {540, 975}, art.videoCall, "Video call...", Palette::kSkyText);
    skin->voiceCall = Marker("voiceCall", go, {540, 975}, art.voiceCall, "Voice call...", Palette::kSkyText);
    skin->btnDeline = RoundButton("btnDeline", go, {290, 340}, 180, art.decline, Palette::kRed, "Decline", Color::white());
    skin->btnAccept = RoundButton("btnAccept", go, {790, 340}, 180, art.accept, Palette::kGreen, "Accept", Color::white());
    return skin;
}

// The user's front camera filling the screen; the stand-in picture when there is none.
WebcamPreview* BuildWebcam(GameObject* call, const CallArt& art) {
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
    UI::Image* none = Picture("AvatarNull", go, {540, 860}, {300, 400}, art.avatarNull, Color(1, 1, 1, 0.15f));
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
    const CallArt art = ReadArt();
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

    WebcamPreview* webcam = BuildWebcam(go, art);
    WhatAppsUI* whatApps = BuildWhatApps(go, art.skins[0], webcam->AvatarNull.Get());
    FacebookUI* facebook = BuildFacebook(go, art.skins[1]);
    TelegramUI* telegram = BuildTelegram(go, art.skins[2]);
    ScreenDecline* decline = BuildDecline(go);
    UI::Image* imgBreak = FullPicture("imgBreak", go, art.imgBreak, Color(1, 1, 1, 0.6f));
    imgBreak->SetRaycastTarget(true);
    imgBreak->gameObject()->SetActive(false);

    auto* call = go->AddComponent<CallUI>();
    call->Group = group;
    call->mainCam = hud->GetComponentInParent<UI::Canvas>();
    call->btnAccept = whatApps->btnAccept;
    call->btnCancel = whatApps->btnDeline;
    call->screenDecline = decline;
    call->imgChar = imgChar;
    call->imgBreak = imgBreak;
    call->imgAvatar = imgAvatar;
    call->textName = textName;
    call->listUI = {whatApps, facebook, telegram};
    call->webcamPreview = webcam;
    // The scene shows the first skin until a call prepares one.
    whatApps->SetActive(true);
    facebook->SetActive(false);
    telegram->SetActive(false);
    return call;
}

}  // namespace CallPrefab
