#pragma once
// The ringing screen of a fake incoming call. The chosen character rings in one of three
// messenger skins: the ring tone (started by the hub), a vibration every 2 s and, for a video
// call on a skin that shows it (the first one), the user's own front camera behind it. Answering waits for the
// camera permission and hands over to the running call; declining (by the user after an ad
// step, or by itself after 30 s) shows the declined view and the cracked screen, then goes
// back to where the call was started.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "platform/tween/Handle.h"
#include "ui/ButtonBase.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

struct CharacterConfig;
class CallWaitingUI;
class HUD;
class ScreenDecline;
class WebcamPreview;

class CallUI : public UIBase, public ICallScreen {
    ENGINE_TYPE("CallUI")
public:
    static constexpr float kAutoDeclineSeconds = 30;
    static constexpr float kFirstVibration = 0.5f;
    static constexpr float kVibrationEvery = 2;
    static constexpr long kVibrationMilliseconds = 1000;
    // The weakest vibration the device can make: the phone "breaks" softly.
    static constexpr int kBreakAmplitude = 1;
    static constexpr float kStopSoundAfter = 1.5f;
    static constexpr float kBreakAfter = 2.5f;
    static constexpr float kExitAfterBreak = 5;

    // The first ringing screen made; the recording call screen reads the caller from it.
    static inline Engine::Ref<CallUI> Instance;

    // The canvas the call is drawn on, enabled again when the call is left.
    Engine::Ref<UI::Canvas> mainCam;
    // Kept for the scene; the skins carry the buttons that work.
    Engine::Ref<ButtonBase> btnAccept;
    Engine::Ref<ButtonBase> btnCancel;
    // Set when the screen starts, cleared when the running call ends; nothing depends on it.
    bool firstUnloadScene = false;
    // The pending auto-decline (held by the showing, like everything the ringing starts).
    Tween::Handle tween1;
    Engine::Ref<ScreenDecline> screenDecline;
    Engine::Ref<UI::Image> imgChar;
    // The cracked screen shown at the end of a decline.
    Engine::Ref<UI::Image> imgBreak;
    Engine::Ref<UI::Image> imgAvatar;
    Engine::Ref<UI::Text> textName;
    std::shared_ptr<CharacterConfig> config;
    // The skins; the index is the app id.
    std::vector<Engine::Ref<CallWaitingUI>> listUI;
    Engine::Ref<WebcamPreview> webcamPreview;

    // --- ICallScreen.
    void Init(int id) override;
    void SetUpUI(int id) override;
    void UnlockScene(bool force) override;

    void Open() override;
    // Leaving the screen always silences the call player and stops the ringing.
    void Close() override;

    // The user declines: an ad step first, then the decline sequence.
    void OnClickCancel();
    void Cancel();
    void StartExitCall();
    void ExitCall();
    void StartVibration();
    void CanceiVibration();

    // The picture the skins and the decline view show for a character: its round avatar,
    // else its square icon.
    static UI::Sprite AvatarOf(const CharacterConfig& character);

protected:
    void Awake() override;
    void Start() override;

private:
    void Accept();
    Engine::IEnumerator IAccept();
    Engine::IEnumerator IExitCall();
    void AutoDecline();
    void PlayStartCallSound();
    // Whether the skin of appId shows the user's front camera behind it.
    static bool ShowsFrontCamera(int appId);
    void StopWebcamOfSkin(int appId);
    // Whether the ringing call has been declined (by the user, whose decline may still wait
    // for its ad, or by itself): nothing answers it any more.
    bool Declined() const;
    // For a starter that did not prepare the skins (the home screen's "call now" only names
    // its caller with Init()): the skins in the hub's skin, and the caller's clip when Init()
    // named one.
    void PrepareForCaller(HUD* hud);

    // The decline's pending exit; a new exit replaces it.
    Engine::Coroutine exitSequence;
    // Whether the skins were prepared for the call that rings next; a starter that only
    // opens the call (the home screen's "call now") leaves that to Open().
    bool preparedForCall = false;
    // Whether the prepared skin shows the user's front camera when the call rings.
    bool playWebcam = false;
    // Whether Init() named the caller of the call that rings next.
    bool initForCall = false;
};
