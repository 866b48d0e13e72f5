/*
 * Draws the SDK surfaces and the bottom ad on a canvas of their own and sends taps back to the
 * models that hold them. Sync compares the revisions of the overlay and the slot with those last
 * drawn, and rebuilds or updates only what changed. A press on a button goes to SdkOverlay::Tap or
 * BottomAdSlot::TapTop and changes nothing here directly; its effect shows at the next Sync, once
 * the model's revision has moved. The back key takes the same road through Tap.
 */
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/PictureFile.h"
#include "platform/sdk/BottomAdSize.h"

namespace Sdk {
namespace {

using Engine::GameObject;
using Engine::Vector2;
namespace Factory = UI::Factory;

using BottomAdSize::kCanvasWidth;
using BottomAdSize::kUnitsPerDp;

// Ads look like ads: light, store-like surfaces with a yellow "Ad" mark, nothing like the
// app's own night screens or its call screens.
constexpr Engine::Color kAdPaper{0.93f, 0.94f, 0.96f, 1};
constexpr Engine::Color kAdCard = Engine::Color::white();
constexpr Engine::Color kAdInk{0.13f, 0.13f, 0.17f, 1};
constexpr Engine::Color kAdGrey{0.38f, 0.40f, 0.46f, 1};
constexpr Engine::Color kAdMark{1.0f, 0.82f, 0.25f, 1};
constexpr Engine::Color kAdAction{0.10f, 0.45f, 0.91f, 1};
constexpr Engine::Color kAdCloseColor{0.80f, 0.82f, 0.86f, 1};

UI::Text* AddText(const std::string& name, GameObject* parent, const std::string& text, int size, Vector2 anchor,
                  Vector2 position, Vector2 box) {
    UI::Text* t = Factory::CreateText(name, parent, text, size);
    Factory::Place(t->gameObject(), anchor, anchor, position, box);
    t->SetAlignment(UI::TextAnchor::MiddleCenter);
    t->SetColor(Engine::Color::white());
    // Labels let taps through, so a press on a text still reaches the button or surface beneath
    // it.
    t->SetRaycastTarget(false);
    return t;
}

// Rounds up, so 4.2 seconds reads "Reward in 5 s" and the last fraction still reads 1. Only
// exactly 0 gives "Reward earned"; a negative value means no countdown and gives an empty text.
std::string CountdownText(float seconds) {
    if (seconds < 0) return {};
    if (seconds <= 0) return "Reward earned";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

bool IsAd(SdkOverlayKind kind) {
    return kind == SdkOverlayKind::Interstitial || kind == SdkOverlayKind::Rewarded || kind == SdkOverlayKind::AppOpen;
}

// The yellow "Ad" mark every ad carries.
void AdMark(GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
    UI::Image* mark = Factory::CreateImage("AdMark", parent);
    Factory::Place(mark->gameObject(), anchor, anchor, position, size);
    mark->SetColor(kAdMark);
    mark->SetRaycastTarget(false);
    UI::Text* text = AddText("Text", mark->gameObject(), "Ad", fontSize, {0.5f, 0.5f}, {0, 0}, size);
    text->SetColor(kAdInk);
    text->SetFontStyle(UI::Text::FontStyle::Bold);
}

// A path that is not found, or an object without a Text, is skipped silently, so the names used
// here must match those given in BuildSurface.
void SetText(GameObject* root, std::string_view path, const std::string& text) {
    if (GameObject* go = root->Find(path))
        if (auto* t = go->GetComponent<UI::Text>()) t->SetText(text);
}

}  // namespace

// The overlay and the slot are kept as plain pointers and the canvas object survives scene loads,
// so both must live as long as it does or be replaced through Bind. The picture folder is set
// before Sync, which may load pictures at once.
SdkOverlayCanvas* SdkOverlayCanvas::Create(SdkOverlay& overlay, BottomAdSlot& bottomSlot, std::string pictureFolder) {
    UI::Canvas* canvas = Factory::CreateCanvas("SdkOverlay", kSortingOrder);
    Engine::DontDestroyOnLoad(canvas->gameObject());
    auto* self = canvas->gameObject()->AddComponent<SdkOverlayCanvas>();
    self->pictureFolder_ = std::move(pictureFolder);
    self->Bind(&overlay, &bottomSlot);
    self->Sync();
    return self;
}

void SdkOverlayCanvas::Bind(SdkOverlay* overlay, BottomAdSlot* bottomSlot) {
    overlay_ = overlay;
    bottomSlot_ = bottomSlot;
    surfaceId_ = 0;
    // No revision counted up from zero gets this high in practice, so the next Sync draws both
    // parts even if their models have never changed.
    overlayRevision_ = slotRevision_ = UINT64_MAX;
}

bool SdkOverlayCanvas::OnBackKey() {
    if (!overlay_) return false;
    const SdkOverlayView* view = overlay_->Current();
    // Consent forms do not take the key: the handler reports it as unhandled and the form stays
    // up.
    if (!view || !IsAd(view->kind)) return false;
    // The ad takes the key: it closes when it has a close button, and the screen behind
    // never sees the key either way.
    if (view->HasButton("AdClose")) overlay_->Tap("AdClose");
    return true;
}

void SdkOverlayCanvas::OnEnable() {
    // The handler holds a checked reference instead of a bare this, so a call after the component
    // is gone just returns false.
    Engine::Ref<SdkOverlayCanvas> self(this);
    backHandler_ = UI::Input::AddBackHandler([self] { return self && self->OnBackKey(); });
}

void SdkOverlayCanvas::OnDisable() { UI::Input::RemoveBackHandler(backHandler_); }

void SdkOverlayCanvas::Sync() {
    // The slot and the overlay have separate revisions, so a countdown tick does not rebuild the
    // bottom ad. This part comes first because the overlay check below returns early.
    if (bottomSlot_ && bottomSlot_->revision() != slotRevision_) {
        slotRevision_ = bottomSlot_->revision();
        if (bottomAd_) Engine::Destroy(bottomAd_.Get());
        bottomAd_ = nullptr;
        if (const BottomAdView* top = bottomSlot_->Top()) BuildBottomAd(*top);
    }
    if (!overlay_ || overlay_->revision() == overlayRevision_) return;
    overlayRevision_ = overlay_->revision();
    const SdkOverlayView* view = overlay_->Current();
    // The id tells a new surface from a changed one. If an ad closes and another opens between two
    // Syncs, the id differs and everything is rebuilt; a new countdown or label keeps the id and
    // only updates texts. With nothing showing the id is 0, so the old surface is destroyed and
    // none is built.
    if (overlay_->currentId() != surfaceId_ || !surface_) {
        if (surface_) Engine::Destroy(surface_.Get());
        surface_ = nullptr;
        surfaceId_ = overlay_->currentId();
        if (view) BuildSurface(*view);
    }
    // Also runs straight after a build, which is what hides the countdown text on surfaces that
    // have none.
    if (view && surface_) UpdateSurface(*view);
}

// Returns null when there is no folder, no image name or no loadable picture. BuildBottomAd relies
// on that to choose between picture and headline.
UI::Image* SdkOverlayCanvas::Picture(GameObject* parent, const std::string& image, Vector2 anchor, Vector2 position,
                                     Vector2 size) const {
    if (pictureFolder_.empty() || image.empty()) return nullptr;
    Engine::TexturePtr texture = Engine::Media::LoadPicture((std::filesystem::path(pictureFolder_) / image).string());
    if (!texture) return nullptr;
    UI::Image* picture = Factory::CreateImage("Picture", parent);
    Factory::Place(picture->gameObject(), anchor, anchor, position, size);
    picture->SetSprite(UI::Sprite(texture, image));
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return picture;
}

void SdkOverlayCanvas::BuildSurface(const SdkOverlayView& view) {
    const bool ad = IsAd(view.kind);
    UI::Image* surface = Factory::CreateImage("Surface", gameObject());
    Factory::Stretch(surface->gameObject());
    // A raycast target over the whole screen: the app gets no taps.
    surface->SetColor(ad ? kAdPaper : Engine::Color{0, 0, 0, 0.85f});
    GameObject* root = surface->gameObject();
    surface_ = Engine::Ref<GameObject>(root);

    UI::Image* creative = Factory::CreateImage("Creative", root);
    GameObject* card = creative->gameObject();
    creative->SetRaycastTarget(false);
    if (ad) {
        UI::Image* top = Factory::CreateImage("TopBar", root);
        Factory::Place(top->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -80}, {kCanvasWidth, 160});
        top->SetColor(kAdCard);
        top->SetRaycastTarget(false);
        AdMark(root, {0, 1}, {95, -80}, {110, 70}, 44);
        Factory::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {960, 1420});
        creative->SetColor(kAdCard);
        Picture(card, view.image, {0.5f, 1}, {0, -520}, {900, 1000});
        AddText("Title", card, view.title, 60, {0.5f, 0}, {0, 330}, {900, 130})->SetColor(kAdInk);
        AddText("Body", card, view.body, 42, {0.5f, 0}, {0, 210}, {900, 110})->SetColor(kAdGrey);
        AddText("Advertiser", card, "Sponsored by " + view.advertiser, 34, {0.5f, 0}, {0, 110}, {900, 70})
            ->SetColor(kAdGrey);
        // Created under the root rather than the card, in both branches, because UpdateSurface
        // looks it up there by this name.
        AddText("Countdown", root, CountdownText(view.countdown), 44, {0.5f, 1}, {0, -80}, {520, 120})
            ->SetColor(kAdInk);
    } else {
        Factory::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 1200});
        creative->SetColor(view.color);
        AddText("Title", card, view.title, 64, {0.5f, 1}, {0, -160}, {820, 200});
        AddText("Body", card, view.body, 44, {0.5f, 0.5f}, {0, 0}, {820, 500});
        AddText("Advertiser", card, view.advertiser, 36, {0.5f, 0}, {0, 80}, {820, 80});
        AddText("Countdown", root, CountdownText(view.countdown), 44, {0, 1}, {260, -90}, {460, 120});
    }

    // Counted ahead of the loop because each button's width depends on how many share the row.
    // With no such button the division below is never reached.
    int others = 0;
    for (auto& b : view.buttons)
        if (b.name != "AdClose") ++others;
    int index = 0;
    for (auto& b : view.buttons) {
        UI::Button* button = Factory::CreateButton(b.name, root, b.label);
        auto* image = button->GetComponent<UI::Image>();
        if (b.name == "AdClose") {
            Factory::Place(button->gameObject(), {1, 1}, {1, 1}, {-120, -80}, {200, 110});
            if (ad && image) image->SetColor(kAdCloseColor);
        } else {
            // The other buttons share a row below the creative.
            float width = 900.0f / static_cast<float>(others);
            // Centres each button in its share of a 900-unit row. Two buttons get 450 each, so x
            // is -225 and 225 and each is 410 wide; a single one sits at 0 and is 860 wide.
            float x = -450.0f + width * (static_cast<float>(index) + 0.5f);
            Factory::Place(button->gameObject(), {0.5f, 0}, {0.5f, 0}, {x, 170}, {width - 40, 160});
            if (ad && image) image->SetColor(kAdAction);
            if (ad)
                if (auto* text = button->GetComponentInChildren<UI::Text>()) text->SetColor(Engine::Color::white());
            ++index;
        }
        // The listener keeps its own copy of the name, since the view's buttons are cleared when
        // the surface closes.
        std::string name = b.name;
        button->onClick.AddListener(this, [this, name] {
            if (overlay_) overlay_->Tap(name);
        });
    }
}

void SdkOverlayCanvas::UpdateSurface(const SdkOverlayView& view) {
    GameObject* root = surface_.Get();
    SetText(root, "Countdown", CountdownText(view.countdown));
    // Zero still counts as shown, so "Reward earned" stays visible; only a negative countdown
    // hides the text.
    if (GameObject* countdown = root->Find("Countdown")) countdown->SetActive(view.countdown >= 0);
    for (auto& b : view.buttons) SetText(root, b.name + "/Text", b.label);
}

void SdkOverlayCanvas::BuildBottomAd(const BottomAdView& view) {
    UI::Button* button = Factory::CreateButton("BottomAd", gameObject());
    // The slot is drawn under any surface.
    button->gameObject()->SetAsFirstSibling();
    // Sizes are in dp; a width given in screen pixels (the mediation banner's) can only be
    // larger, and no ad is wider than the screen.
    float width = std::min(static_cast<float>(view.width) * kUnitsPerDp, kCanvasWidth);
    // An expanded collapsible banner is already taller; a tap on it collapses it.
    float height = static_cast<float>(view.height) * kUnitsPerDp;
    Factory::Place(button->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {width, height}, {0.5f, 0});
    // A background with zero alpha counts as not set, and the creative's own colour is used
    // instead.
    if (auto* image = button->GetComponent<UI::Image>())
        image->SetColor(view.background.a > 0 ? view.background : view.creative.color);
    UI::Text* headline = AddText("Headline", button->gameObject(), view.creative.headline, 40, {0.5f, 0.5f}, {0, 0},
                                 {width - 40, height - 20});
    // The creative's picture carries its own headline.
    if (Picture(button->gameObject(), view.creative.image, {0.5f, 0.5f}, {0, 0}, {width, height}))
        headline->gameObject()->SetActive(false);
    // The mark scales with the ad up to a limit: a height of 100 gives 30, so a 51 by 30 box with
    // font size 18, and any height from 200 up gives 60. The offsets are half the box's width and
    // height, which puts it in the top left corner.
    float mark = std::min(height * 0.3f, 60.0f);
    AdMark(button->gameObject(), {0, 1}, {mark * 0.85f, -mark * 0.5f}, {mark * 1.7f, mark},
           static_cast<int>(mark * 0.6f));
    button->onClick.AddListener(this, [this] {
        if (bottomSlot_) bottomSlot_->TapTop();
    });
    // Kept so that Sync can destroy this object when the slot's revision next changes.
    bottomAd_ = Engine::Ref<GameObject>(button->gameObject());
}

}  // namespace Sdk
