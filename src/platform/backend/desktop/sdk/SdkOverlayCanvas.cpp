#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

namespace Sdk {
namespace {

using Engine::GameObject;
using Engine::Vector2;
namespace Factory = UI::Factory;

// Density-independent pixels to canvas units: the 1080-unit canvas is 360 dp wide.
constexpr float kUnitsPerDp = 3.0f;
constexpr float kCanvasWidth = 1080.0f;

UI::Text* AddText(const std::string& name, GameObject* parent, const std::string& text, int size, Vector2 anchor,
                  Vector2 position, Vector2 box) {
    UI::Text* t = Factory::CreateText(name, parent, text, size);
    Factory::Place(t->gameObject(), anchor, anchor, position, box);
    t->SetAlignment(UI::TextAnchor::MiddleCenter);
    t->SetColor(Engine::Color::white());
    t->SetRaycastTarget(false);
    return t;
}

std::string CountdownText(float seconds) {
    if (seconds < 0) return {};
    if (seconds <= 0) return "Reward earned";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

void SetText(GameObject* root, std::string_view path, const std::string& text) {
    if (GameObject* go = root->Find(path))
        if (auto* t = go->GetComponent<UI::Text>()) t->SetText(text);
}

}  // namespace

SdkOverlayCanvas* SdkOverlayCanvas::Create(SdkOverlay& overlay, BottomAdSlot& bottomSlot) {
    UI::Canvas* canvas = Factory::CreateCanvas("SdkOverlay", kSortingOrder);
    Engine::DontDestroyOnLoad(canvas->gameObject());
    auto* self = canvas->gameObject()->AddComponent<SdkOverlayCanvas>();
    self->Bind(&overlay, &bottomSlot);
    self->Sync();
    return self;
}

void SdkOverlayCanvas::Bind(SdkOverlay* overlay, BottomAdSlot* bottomSlot) {
    overlay_ = overlay;
    bottomSlot_ = bottomSlot;
    surfaceId_ = 0;
    overlayRevision_ = slotRevision_ = UINT64_MAX;
}

void SdkOverlayCanvas::Sync() {
    if (bottomSlot_ && bottomSlot_->revision() != slotRevision_) {
        slotRevision_ = bottomSlot_->revision();
        if (bottomAd_) Engine::Destroy(bottomAd_.Get());
        bottomAd_ = nullptr;
        if (const BottomAdView* top = bottomSlot_->Top()) BuildBottomAd(*top);
    }
    if (!overlay_ || overlay_->revision() == overlayRevision_) return;
    overlayRevision_ = overlay_->revision();
    const SdkOverlayView* view = overlay_->Current();
    if (overlay_->currentId() != surfaceId_ || !surface_) {
        if (surface_) Engine::Destroy(surface_.Get());
        surface_ = nullptr;
        surfaceId_ = overlay_->currentId();
        if (view) BuildSurface(*view);
    }
    if (view && surface_) UpdateSurface(*view);
}

void SdkOverlayCanvas::BuildSurface(const SdkOverlayView& view) {
    UI::Image* surface = Factory::CreateImage("Surface", gameObject());
    Factory::Stretch(surface->gameObject());
    surface->SetColor({0, 0, 0, 0.85f});  // a raycast target over the whole screen: the app gets no taps
    GameObject* root = surface->gameObject();
    surface_ = Engine::Ref<GameObject>(root);

    UI::Image* creative = Factory::CreateImage("Creative", root);
    Factory::Place(creative->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 1200});
    creative->SetColor(view.color);
    creative->SetRaycastTarget(false);
    GameObject* card = creative->gameObject();
    AddText("Title", card, view.title, 64, {0.5f, 1}, {0, -160}, {820, 200});
    AddText("Body", card, view.body, 44, {0.5f, 0.5f}, {0, 0}, {820, 500});
    AddText("Advertiser", card, view.advertiser, 36, {0.5f, 0}, {0, 80}, {820, 80});
    AddText("Countdown", root, CountdownText(view.countdown), 44, {0, 1}, {260, -90}, {460, 120});

    int others = 0;
    for (auto& b : view.buttons)
        if (b.name != "AdClose") ++others;
    int index = 0;
    for (auto& b : view.buttons) {
        UI::Button* button = Factory::CreateButton(b.name, root, b.label);
        if (b.name == "AdClose") {
            Factory::Place(button->gameObject(), {1, 1}, {1, 1}, {-110, -90}, {180, 120});
        } else {
            // The other buttons share a row below the creative.
            float width = 900.0f / static_cast<float>(others);
            float x = -450.0f + width * (static_cast<float>(index) + 0.5f);
            Factory::Place(button->gameObject(), {0.5f, 0}, {0.5f, 0}, {x, 170}, {width - 40, 160});
            ++index;
        }
        std::string name = b.name;
        button->onClick.AddListener(this, [this, name] {
            if (overlay_) overlay_->Tap(name);
        });
    }
}

void SdkOverlayCanvas::UpdateSurface(const SdkOverlayView& view) {
    GameObject* root = surface_.Get();
    SetText(root, "Countdown", CountdownText(view.countdown));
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
    if (auto* image = button->GetComponent<UI::Image>())
        image->SetColor(view.background.a > 0 ? view.background : view.creative.color);
    AddText("Headline", button->gameObject(), view.creative.headline, 40, {0.5f, 0.5f}, {0, 0},
            {width - 40, height - 20});
    button->onClick.AddListener(this, [this] {
        if (bottomSlot_) bottomSlot_->TapTop();
    });
    bottomAd_ = Engine::Ref<GameObject>(button->gameObject());
}

}  // namespace Sdk
