#include "ui/AdSlotFrame.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UIFactory.h"
#include "services/RemoteConfigControl.h"
#include "ui/PrefabKit.h"

AdSlotFrame* AdSlotFrame::Create(Engine::GameObject* canvas) {
    UI::Image* backdrop = UI::Factory::CreateImage("AdSlotBackdrop", canvas);
    UI::Factory::Stretch(backdrop->gameObject());
    backdrop->SetColor(PrefabKit::Palette::kNight);
    backdrop->SetRaycastTarget(false);
    backdrop->gameObject()->SetAsFirstSibling();
    return canvas->AddComponent<AdSlotFrame>();
}

void AdSlotFrame::Frame(Engine::GameObject* go) {
    UI::RectTransform* rect = UI::RectTransform::Of(go);
    if (!rect) return;
    framed_.push_back({Engine::Ref<UI::RectTransform>(rect), rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                       rect->anchoredPosition(), rect->sizeDelta(), rect->localScale(), rect->WorldRect()});
    Fit(framed_.back());
}

void AdSlotFrame::Refresh() {
    AdsManager* ads = AdsManager::instance.Get();
    float wanted = ads ? ads->BottomAdSpace() : 0;
    // While the run's remote values are on their way the room only grows: the switches read
    // off for a moment on a fresh install, and a layout that jumps under a finger loses taps.
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    if (remote && remote->awaitingFetch()) wanted = std::max(wanted, slotHeight_);
    if (wanted != slotHeight_) Apply(wanted);
}

void AdSlotFrame::Apply(float slotHeight) {
    slotHeight_ = slotHeight;
    for (Framed& framed : framed_) Fit(framed);
}

void AdSlotFrame::Fit(Framed& framed) const {
    UI::RectTransform* rect = framed.rect.Get();
    if (!rect) return;
    rect->SetAnchors(framed.anchorMin, framed.anchorMax);
    rect->SetPivot(framed.pivot);
    rect->SetAnchoredPosition(framed.anchoredPosition);
    rect->SetSizeDelta(framed.sizeDelta);
    rect->SetLocalScale(framed.localScale);
    if (slotHeight_ <= 0) return;
    // The design's pivot, mapped into the area above the slot; the object keeps its design
    // size and is scaled about that pivot, so its children lay out as designed.
    const float s = scale();
    const Engine::Rect& d = framed.design;
    Engine::Vector2 pivotAt{d.x + framed.pivot.x * d.width, d.y + framed.pivot.y * d.height};
    Engine::Vector2 fitted{kCanvasWidth / 2 + (pivotAt.x - kCanvasWidth / 2) * s, slotHeight_ + pivotAt.y * s};
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetSizeDelta({d.width / framed.localScale.x, d.height / framed.localScale.y});
    rect->SetLocalScale({framed.localScale.x * s, framed.localScale.y * s, framed.localScale.z});
    rect->SetPosition(fitted);
}
