#pragma once
// A tab of the bottom bar. Pressing it makes its tab the current one and tells the mode
// switcher; selecting it lights it up. A tab the user has not opened yet shows a "new" dot and
// animates its icon; the first tab (id 0) never shows the dot.

#include <string>

#include "core/assets/EPlayMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Button.h"
#include "platform/gui/EventData.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/tween/TweenAnimation.h"

class BottomNavButton : public Engine::Component, public UI::ISelectHandler, public UI::IDeselectHandler {
    ENGINE_TYPE("BottomNavButton")
public:
    static constexpr float kFadeTime = 0.1f;
    static constexpr Engine::Color kSelectedColor{0, 0.8745098f, 1, 1};
    static constexpr Engine::Color kNormalColor{0.5803922f, 0.6784314f, 0.7450981f, 1};

    // The tab's key word: the settings keys of its marks start with it.
    std::string sceneName;
    EPlayMode btnType = EPlayMode::Call;
    UI::Sprite pressedIcon;
    UI::Sprite normalIcon;
    Engine::Ref<UI::Button> button;
    bool clicked = false;

    void OnDeselect(UI::BaseEventData& eventData) override;
    void OnSelect(UI::BaseEventData& eventData) override;

    void PlayAnimation();
    void PressButton();

    // Prefab builders set the private parts through this.
    struct Parts {
        int sceneId = 0;
        UI::Image* imgIcon = nullptr;
        UI::Image* imgNoti = nullptr;
        UI::Image* imgButton = nullptr;
        Tween::TweenAnimation* iconAnimation = nullptr;
        UI::Image* imageDecor = nullptr;
    };
    void SetParts(const Parts& parts);
    // The icon's "new" bounce for a prefab: it grows to scale and back until paused, and
    // plays only when the tab asks, never on its own when enabled.
    static Tween::TweenAnimation* AddIconBounce(Engine::GameObject* icon, float scale);
    int GetSceneId() const { return sceneId; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // What pressing and selecting share: the tab lights up and the mode switcher hears of it.
    void Highlight();
    // The tab goes back to its resting look.
    void Darken();
    bool IsCurrent() const;

    int sceneId = 0;
    Engine::Ref<UI::Image> imgIcon;
    Engine::Ref<UI::Image> imgNoti;
    Engine::Ref<UI::Image> imgButton;
    bool isPlayNoti = false;
    Engine::Ref<Tween::TweenAnimation> iconAnimation;
    Engine::Ref<UI::Image> imageDecor;
    bool lit_ = false;
    bool listening_ = false;
};
