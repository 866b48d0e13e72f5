/*
 * Pointer down starts a coroutine that shrinks the button, and pointer up cancels it and restores
 * the scale taken in Start. A click takes a separate path: it plays the sound, then InvokeOnClick
 * either runs the listeners or has the HUD show its internet notice.
 */
#include "ui/ButtonBase.h"

#include "audio/SoundManager.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/system/IReachability.h"
#include "ui/HUD.h"

namespace {
// Without a reachability service (tools and tests that do not set one up) the device counts
// as connected: only a device known to be offline blocks a press.
bool HasInternet() {
    Engine::System::IReachability* reachability = Engine::Service<Engine::System::IReachability>::TryGet();
    return !reachability || reachability->IsReachable();
}
}  // namespace

void ButtonBase::Start() {
    if (auto* rt = GetComponent<UI::RectTransform>()) originScale = rt->localScale();
}

void ButtonBase::SetScale(Engine::Vector3 scale) {
    if (auto* rt = GetComponent<UI::RectTransform>()) rt->SetLocalScale(scale);
}

void ButtonBase::OnPointerDown(UI::PointerEventData&) {
    pointerDown = true;
    if (interactable) click_ = StartCoroutine(StartClick());
}

void ButtonBase::OnPointerUp(UI::PointerEventData&) {
    if (!pointerDown) return;
    pointerDown = false;
    StopCoroutine(click_);
    // The coroutine has to be stopped first, or its next step would shrink the button again after
    // this.
    SetScale(originScale);
}

void ButtonBase::OnPointerClick(UI::PointerEventData&) {
    if (!interactable) return;
    // The sound comes before the connection check, so a press refused for being offline is still
    // heard.
    PlaySound();
    InvokeOnClick();
}

Engine::IEnumerator ButtonBase::StartClick() {
    if (clickScale == 1) co_return;
    float t = 0;
    while (t < ZoomOutTime) {
        t += Engine::Time::fixedDeltaTime();
        float k = Engine::Mathf::Clamp(t / ZoomOutTime, 0.0f, 1.0f);
        // With clickScale 0.95, ZoomOutTime 0.1 and a fixed step of 0.02, the first pass has k =
        // 0.2 and scale 0.99. The clamp keeps a last uneven step from shrinking past clickScale.
        SetScale(originScale + (originScale * clickScale - originScale) * k);
        co_await Engine::NextFrame();
    }
}

void ButtonBase::InvokeOnClick() {
    // Despite its name, a true IgnoreInternet is what makes the connection count.
    if (!IgnoreInternet || HasInternet()) {
        onClick.Invoke();
        return;
    }
    if (HUD* hud = HUD::Instance()) hud->ShowInternetUI();
}

void ButtonBase::SetColor(Engine::Color color) {
    if (auto* image = GetComponent<UI::Image>()) image->SetColor(color);
}

void ButtonBase::PlaySound() { SoundManager::Instance()->PlaySound(buttonType); }
