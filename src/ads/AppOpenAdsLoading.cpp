/*
 * Builds and switches a full-screen "Loading..." cover. Create makes the canvas, the cover and its
 * label, and ShowLoad only turns the cover object on or off. The component sits on the canvas root
 * rather than on the cover, so hiding the cover leaves the component active.
 */
#include "ads/AppOpenAdsLoading.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

namespace {
// The app's night colour, so the cover reads as the app waiting rather than a blank screen.
constexpr Engine::Color kCover{0.10f, 0.08f, 0.24f, 1};
constexpr Engine::Color kCoverText{0.82f, 0.78f, 1.0f, 1};
}  // namespace

AppOpenAdsLoading* AppOpenAdsLoading::Create() {
    UI::Canvas* canvas = UI::Factory::CreateCanvas("AppOpenAdsLoading", kSortingOrder);
    Engine::GameObject* root = canvas->gameObject();
    Engine::DontDestroyOnLoad(root);
    UI::Image* cover = UI::Factory::CreateImage("ContentLoad", root);
    UI::Factory::Stretch(cover->gameObject());
    cover->SetColor(kCover);
    // Catches every finger while it shows: nothing behind it may be tapped.
    cover->SetRaycastTarget(true);
    UI::Text* label = UI::Factory::CreateText("Text", cover->gameObject(), "Loading...", 64);
    UI::Factory::Place(label->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 160});
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetColor(kCoverText);
    // The label takes no touches; the cover behind it does.
    label->SetRaycastTarget(false);
    cover->gameObject()->SetActive(false);
    auto* loading = root->AddComponent<AppOpenAdsLoading>();
    // Set only after the component exists, so code that runs during AddComponent sees no cover
    // yet; the methods allow for that.
    loading->_conentLoad = cover->gameObject();
    return loading;
}

void AppOpenAdsLoading::Start() { ShowLoad(false); }

void AppOpenAdsLoading::ShowLoad(bool isShow) {
    if (Engine::GameObject* cover = _conentLoad.Get()) cover->SetActive(isShow);
}

bool AppOpenAdsLoading::IsShowing() const {
    Engine::GameObject* cover = _conentLoad.Get();
    return cover && cover->activeSelf();
}
