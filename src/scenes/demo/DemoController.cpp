/*
 * Runs a two-state fade and mirrors it in text. A tap flips the target alpha, the frame update
 * moves the canvas group towards it, and one text refresh follows each change of state. The widget
 * references come from the scene builder and each is checked before use.
 */
#include "scenes/demo/DemoController.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Text.h"

namespace Nocturo::Demo {

void DemoController::Start() {
    if (btnFade) btnFade->onClick.AddListener(this, [this] { OnFadeClicked(); });
    if (inputName)
        inputName->onValueChanged.AddListener(this, [this](const std::string& name) {
            if (txtGreeting) txtGreeting->SetText(name.empty() ? "" : "Hello, " + name + "!");
        });
    RefreshTexts();
}

void DemoController::OnFadeClicked() {
    // The flip goes by the target, not the current alpha, so a tap halfway through a fade turns it
    // round from where it stands.
    targetAlpha_ = targetAlpha_ > 0.5f ? 0.0f : 1.0f;
    fading_ = true;
    RefreshTexts();
}

void DemoController::Update() {
    if (!fading_ || !picture) return;
    float step = Engine::Time::unscaledDeltaTime() / kFadeSeconds;
    float alpha = picture->alpha();
    // A frame of 0.1 s gives a step of 0.2, so alpha 1 becomes 0.8. The clamp lands exactly on the
    // target, which the equality test below relies on.
    alpha = targetAlpha_ > alpha ? std::min(targetAlpha_, alpha + step) : std::max(targetAlpha_, alpha - step);
    picture->SetAlpha(alpha);
    if (alpha == targetAlpha_) {
        fading_ = false;
        RefreshTexts();
    }
}

void DemoController::OnApplicationPause(bool paused) {
    (paused ? pauses_ : resumes_) += 1;
    Engine::Log::Info(paused ? "Demo paused" : "Demo resumed");
    RefreshTexts();
}

void DemoController::RefreshTexts() {
    if (btnFadeLabel) btnFadeLabel->SetText(targetAlpha_ > 0.5f ? "Fade" : "Show");
    if (txtStatus) {
        if (fading_) txtStatus->SetText(targetAlpha_ > 0.5f ? "Picture appearing" : "Picture fading");
        else txtStatus->SetText(targetAlpha_ > 0.5f ? "Picture shown" : "Picture hidden");
    }
    if (txtLifecycle)
        txtLifecycle->SetText("Paused " + std::to_string(pauses_) + ", resumed " + std::to_string(resumes_));
}

}  // namespace Nocturo::Demo
