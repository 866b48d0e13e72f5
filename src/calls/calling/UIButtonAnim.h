#pragma once
// The row of call buttons: camera on/off, microphone, flip camera and hang up. Its layout
// follows the chosen skin's row (its slots and its bar: plate, pill or labelled round
// buttons); switching the camera off fades the flip button out and slides the other three
// into a three-button row.

#include <vector>

#include "core/assets/CallSkin.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Handle.h"
#include "ui/ButtonBase.h"

class UIButtonAnim : public Engine::Component {
    ENGINE_TYPE("UIButtonAnim")
public:
    static constexpr float kSpacing = -50;
    static constexpr float kSpacingPill = -220;
    static constexpr float kMoveTime = 0.5f;
    // The pending step of a camera toggle: the slide starts this long after the fade.
    static constexpr float kSlideDelay = 0.1f;

    Engine::Ref<ButtonBase> btnEndCall;
    Engine::Ref<ButtonBase> btnMicro;
    Engine::Ref<ButtonBase> btnCamSwipe;
    Engine::Ref<ButtonBase> btnVideoCall;
    // The plate behind the buttons (resized to fit them for a pill bar) and the size a wide
    // plate takes.
    Engine::Ref<UI::RectTransform> background;
    Engine::Ref<UI::RectTransform> rect;
    // The camera-off mark over the camera button.
    Engine::Ref<UI::RectTransform> X;
    // Slot rows: four slots with the camera on, three with it off.
    Engine::Ref<UI::RectTransform> listButtonPosition;
    Engine::Ref<UI::RectTransform> listButtonCamOffPos;
    Engine::Ref<UI::HorizontalLayoutGroup> horizontalLayoutGroupCamShow;
    Engine::Ref<UI::HorizontalLayoutGroup> horizontalLayoutGroupCamOff;
    Engine::Ref<Engine::GameObject> bgWhatApps;
    Engine::Ref<Engine::GameObject> bgFacebook;
    std::vector<Engine::Ref<UI::RectTransform>> listbtnPos;
    std::vector<Engine::Ref<UI::RectTransform>> listbtnPosCamOff;
    bool turnOff = false;
    // The pill plate's sizes with the camera on and off; zero until first worked out.
    Engine::Vector2 fbSizeBG{0, 0};
    Engine::Vector2 fbSizeBGCamOff{0, 0};
    bool addEvent = false;
    bool muteMic = false;
    Tween::Handle sequence;

    void SetupPosition();
    void FirstSetup();
    void OnBtnCamOff();
    void OnBtnMicClick();
    // Hangs up, after the ad step.
    void OnBtnEndCall();
    void ActiveText(bool isActive);
    void ActiveBackGround(bool isActive);
    void setup();
    void InitUI();
    void InitPosition();
    // The flip button shown, its icon fully opaque at once, when there is a camera to flip to.
    void ShowFlipButton();

protected:
    void Start() override;

private:
    Engine::IEnumerator IESetupPosition();
    void PlaceAt(ButtonBase* button, int slot);
    void PlaceInSlots(const CallSkinSlots& slots);
    void ShowMicIcon();
    UI::Image* IconOf(ButtonBase* button) const;
    void SlideCamOff(int appId);
    // Camera, microphone and hang-up in the three-button row (moved there, or put at once).
    void PlaceWithoutFlip(int appId, bool animate);
    void SlideCamOn(int appId);
    Engine::Vector2 EndCallSize() const;

    Engine::Coroutine layout_;
};
