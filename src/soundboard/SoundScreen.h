#pragma once
// The prank sound player: the sound's picture and name, a big play button, the timer chip and
// the loop switch. With a timer set, play starts a silent countdown (the sparkles already
// run) after which the sound plays, so the phone can be put down to scare someone; stop
// pauses, and play resumes where it stopped. While the sound plays its picture pulses with
// its loudness between scale 1 and 1.4. Each opening starts with the loop off and the timer
// "Off"; leaving ends the countdown and the sound.

#include <memory>
#include <vector>

#include "core/assets/HorrorSoundData.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/media/AudioSource.h"
#include "platform/tween/Handle.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

class ButtonBase;
class DropdownTimer;
class LoopingSound;

class SoundScreen : public UIBase, public ISoundScreen {
    ENGINE_TYPE("SoundScreen")
public:
    static constexpr int kSpectrumSize = 128;
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 1.4f;
    static constexpr float kPulseSeconds = 0.1f;
    static constexpr float kFxPause = 0.2f;
    static constexpr float kWaveMin = 16;
    static constexpr float kWaveRange = 90;

    Engine::Ref<UI::RectTransform> topScreen;
    Engine::Ref<UI::RectTransform> bottomScreen;
    Engine::Ref<UI::RectTransform> UIButton;
    Engine::Ref<UI::RectTransform> playButton;
    Engine::Ref<Engine::GameObject> tapToPrank;
    Engine::Ref<UI::Text> titleName;
    Engine::Ref<ButtonBase> buttonBack;
    Engine::Ref<DropdownTimer> dropdown;
    Engine::Ref<Engine::Media::AudioSource> audioSource;
    Engine::Ref<LoopingSound> looping;
    bool isPlaying = false;
    std::shared_ptr<HorrorSoundData> horrorSoundData;
    Engine::Ref<UI::ParticleSystem> fxSound;
    Engine::Ref<UI::Image> imageSound;
    int timeCooldown = 0;
    Engine::Coroutine playSoundWithTimer;

    void SetSound(std::shared_ptr<HorrorSoundData> data) override { Init(std::move(data)); }
    void Init(std::shared_ptr<HorrorSoundData> data) { horrorSoundData = std::move(data); }

    void AddEvent() override;
    void Open() override;
    // The back button and the back key: the list again.
    void PhysicalBack() override;

    virtual Engine::Media::AudioSource* GetAudioSource();
    virtual DropdownTimer* GetDropDown();
    virtual UI::RectTransform* GetPlaySoundButton();
    virtual UI::Text* GetTitle();
    virtual void GetSpectrumSound();
    virtual void ResetState();
    virtual void HandleSoundLoopingAndSoundEnd();
    // The sparkles ran out: they start again 0.2 s later if the sound still plays.
    virtual void ContinueFX();
    virtual void ClickPlayButton();
    virtual void ClickDropdown();
    virtual void PlaySound();
    virtual void StopSound();
    virtual void ClickDropdownOption(int option);
    virtual void ClickLoop();

    // The last spectrum read while playing.
    const std::vector<float>& SpectrumData() const { return _spectrumData; }
    // Whether the sound can be heard now (not during the countdown).
    bool IsSounding() const;

protected:
    void Awake() override;
    void LoadComponents() override;
    void Start() override;
    void Update() override;

private:
    void SetupScreenSize();
    Engine::IEnumerator PlaySoundWithTimer(std::shared_ptr<HorrorSoundData> sound, int seconds);
    Engine::IEnumerator PlayFX();
    // The picture to scale over the pulse time; replace ends the scaling under way first.
    void ScalePicture(float scale, bool replace = true);
    bool AtEnd() const;
    void StopCountdown();
    // The bars under the picture that show while the sound is heard.
    void ShowSoundWave();

    std::vector<float> _spectrumData;
    Engine::Coroutine playFx_;
    Engine::Ref<Engine::GameObject> soundWave_;
    Engine::Ref<Engine::GameObject> playMark_;
    Engine::Ref<Engine::GameObject> pauseMark_;
    // The end of the current play has been handled; the source rests at its end until the
    // next play, and that must count once.
    bool endHandled_ = false;
};
