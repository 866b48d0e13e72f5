#include "ads/MRECCollapController.h"

#include "ads/AdsManager.h"
#include "platform/engine/Service.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "platform/sdk/BottomAdSize.h"

namespace {

constexpr Engine::Color kFrame{0.22f, 0.18f, 0.44f, 1};
constexpr Engine::Color kClose{0.93f, 0.94f, 0.96f, 1};
constexpr Engine::Color kCloseInk{0.13f, 0.13f, 0.17f, 1};
// The close button sits in the slot's margin beside the MREC, clear of the ad.
constexpr float kCloseSize = 80;

}  // namespace

MRECCollapController* MRECCollapController::Create() {
    using Sdk::BottomAdSize::kCanvasWidth;
    using Sdk::BottomAdSize::kMrec;
    UI::Canvas* canvas = UI::Factory::CreateCanvas("MRECCollap", kSortingOrder);
    Engine::GameObject* root = canvas->gameObject();
    Engine::DontDestroyOnLoad(root);
    // The panel fills the slot (the MREC's height, the full width) and catches no finger: the
    // MREC drawn over its middle takes its own taps.
    UI::Image* panel = UI::Factory::CreateImage("Content", root);
    UI::Factory::Place(panel->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {kCanvasWidth, kMrec.y}, {0.5f, 0});
    panel->SetColor(kFrame);
    panel->SetRaycastTarget(false);
    const float margin = (kCanvasWidth - kMrec.x) / 2;
    UI::Button* close = UI::Factory::CreateButton("btnClose", panel->gameObject(), "X");
    UI::Factory::Place(close->gameObject(), {1, 1}, {1, 1}, {-margin / 2, -margin / 2}, {kCloseSize, kCloseSize});
    if (auto* image = close->GetComponent<UI::Image>()) image->SetColor(kClose);
    if (Engine::GameObject* label = close->gameObject()->Find("Text")) {
        if (auto* text = label->GetComponent<UI::Text>()) {
            text->SetColor(kCloseInk);
            text->SetFontSize(44);
            text->SetAlignment(UI::TextAnchor::MiddleCenter);
        }
    }
    panel->gameObject()->SetActive(false);
    auto* controller = root->AddComponent<MRECCollapController>();
    controller->_content = panel->gameObject();
    controller->_btnClose = close;
    return controller;
}

void MRECCollapController::Awake() {
    MonoSingleton<MRECCollapController>::Awake();
    Engine::Service<ICollapsibleMrec>::Provide(this);
}

void MRECCollapController::OnDestroy() {
    if (Engine::Service<ICollapsibleMrec>::TryGet() == this) Engine::Service<ICollapsibleMrec>::Provide(nullptr);
}

void MRECCollapController::Start() {
    SetContent(false);
    if (UI::Button* close = _btnClose.Get()) close->onClick.AddListener(this, [this] { Hide(); });
}

void MRECCollapController::Show() { StartCoroutine(I_Show()); }

Engine::IEnumerator MRECCollapController::I_Show() {
    co_await Engine::WaitForSecondsRealtime(kShowDelay);
    wanted_ = true;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowMRECsBottom();
    SetContent(MrecOnScreen());
    if (hideTimer_.IsRunning()) StopCoroutine(hideTimer_);
    hideTimer_ = StartCoroutine(I_HideTimer());
}

Engine::IEnumerator MRECCollapController::I_HideTimer() {
    co_await Engine::WaitForSeconds(kShowSeconds);
    hideTimer_ = {};
    wanted_ = false;
    SetContent(false);
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->HideMRECs();
        ads->ShowBanner();
    }
}

void MRECCollapController::Hide() {
    wanted_ = false;
    SetContent(false);
    if (hideTimer_.IsRunning()) StopCoroutine(hideTimer_);
    hideTimer_ = {};
    // The close button takes the MREC away itself: with the banner not allowed ("Noads"),
    // the banner's show would leave it on screen without its frame.
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->HideMRECs();
        ads->ShowBanner();
    }
}

bool MRECCollapController::MrecOnScreen() const {
    AdsManager* ads = AdsManager::instance.Get();
    return ads && ads->MrecOnScreen();
}

// The frame follows the MREC: hidden by an app-open ad, a screen or a late failure, the MREC
// takes its frame with it, and a frame is never left around an empty slot.
void MRECCollapController::LateUpdate() { SetContent(wanted_ && MrecOnScreen()); }

void MRECCollapController::SetContent(bool visible) {
    Engine::GameObject* content = _content.Get();
    if (content && content->activeSelf() != visible) content->SetActive(visible);
}

bool MRECCollapController::IsShowing() const {
    Engine::GameObject* content = _content.Get();
    return content && content->activeSelf();
}
