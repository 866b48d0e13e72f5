#pragma once
// Drives the demo scene: the fade button toggles the picture between shown and hidden over
// half a second of real time, the status lines follow the picture and the pause state, and
// the greeting follows the name typed.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace UI {
class Button;
class CanvasGroup;
class InputField;
class Text;
}  // namespace UI

namespace Nocturo::Demo {

class DemoController : public Engine::Component {
    ENGINE_TYPE("Nocturo.Demo.DemoController")
public:
    static constexpr float kFadeSeconds = 0.5f;

    Engine::Ref<UI::Button> btnFade;
    Engine::Ref<UI::Text> btnFadeLabel;
    Engine::Ref<UI::CanvasGroup> picture;
    Engine::Ref<UI::Text> txtStatus;
    Engine::Ref<UI::Text> txtLifecycle;
    Engine::Ref<UI::InputField> inputName;
    Engine::Ref<UI::Text> txtGreeting;

    bool fading() const { return fading_; }
    bool pictureShown() const { return targetAlpha_ > 0.5f; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnFadeClicked();
    void RefreshTexts();

    float targetAlpha_ = 1;
    bool fading_ = false;
    int pauses_ = 0;
    int resumes_ = 0;
};

}  // namespace Nocturo::Demo
