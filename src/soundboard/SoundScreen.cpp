/*
 * Plays one prank sound and keeps the picture, sparkles and button marks in step with it. Open
 * resets the controls; a tap on the play button reaches PlaySound, which either starts a countdown
 * coroutine that plays the clip or resumes a paused one. isPlaying is true from that tap on,
 * countdown included, while IsSounding asks the audio source itself. Update polls for the clip's
 * end, reads the spectrum and drives the pulse and the bars from it. Init must supply the sound
 * before Open, as ResetState fills the picture and title from it.
 */
#include "soundboard/SoundScreen.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/ContentSound.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "soundboard/DropdownTimer.h"
#include "soundboard/LoopingSound.h"
#include "ui/ButtonBase.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

namespace {

// The first component T at or below go.
template <class T>
T* Below(Engine::GameObject* go) {
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

void SoundScreen::Awake() {
    _spectrumData.assign(kSpectrumSize, 0.0f);
    UIBase::Awake();
}

// --- Finding the parts the scene left empty.

void SoundScreen::LoadComponents() {
    UIBase::LoadComponents();
    auto debug = [this](const char* field) { Engine::Log::Info("Debug {0} in {1}", field, GetTypeName()); };
    // The order matters: the button row and play button are searched below topScreen, and the
    // title, timer, loop switch, picture and sparkles below those two. A child looked up before
    // its parent would come out null.
    if (!topScreen) {
        debug("topScreen");
        topScreen = UI::RectTransform::Of(gameObject()->Find("Background/Top"));
    }
    if (!bottomScreen) {
        debug("bottomScreen");
        bottomScreen = UI::RectTransform::Of(gameObject()->Find("Background/Bottom"));
    }
    Engine::GameObject* top = topScreen ? topScreen->gameObject() : nullptr;
    if (!UIButton) {
        debug("UIButton");
        UIButton = UI::RectTransform::Of(top ? top->Find("UIButton") : nullptr);
    }
    if (!playButton) {
        debug("playButton");
        playButton = GetPlaySoundButton();
    }
    Engine::GameObject* play = playButton ? playButton->gameObject() : nullptr;
    Engine::GameObject* row = UIButton ? UIButton->gameObject() : nullptr;
    if (!tapToPrank) {
        debug("tapToPrank");
        tapToPrank = play ? play->Find("TapHolder") : nullptr;
    }
    if (!titleName) {
        debug("titleName");
        titleName = GetTitle();
    }
    if (!buttonBack) {
        debug("buttonBack");
        buttonBack = Below<ButtonBase>(top);
    }
    if (!dropdown) {
        debug("dropdown");
        dropdown = GetDropDown();
    }
    if (!audioSource) {
        debug("audioSource");
        audioSource = GetAudioSource();
    }
    if (!looping) {
        debug("looping");
        looping = Below<LoopingSound>(row);
    }
    if (!fxSound) {
        debug("fxSound");
        fxSound = Below<UI::ParticleSystem>(play);
    }
    if (!imageSound) {
        debug("imageSound");
        Engine::GameObject* picture = play ? play->Find("SoundAnimation") : nullptr;
        imageSound = picture ? picture->GetComponent<UI::Image>() : nullptr;
    }
    soundWave_ = play ? play->Find("SoundWave") : nullptr;
    playMark_ = play ? play->Find("PlayMark/Triangle") : nullptr;
    pauseMark_ = play ? play->Find("PlayMark/PauseMark") : nullptr;
}

Engine::Media::AudioSource* SoundScreen::GetAudioSource() { return GetComponent<Engine::Media::AudioSource>(); }

DropdownTimer* SoundScreen::GetDropDown() {
    Engine::GameObject* row = UIButton ? UIButton->gameObject() : nullptr;
    return Below<DropdownTimer>(row ? row->Find("Timer") : nullptr);
}

UI::RectTransform* SoundScreen::GetPlaySoundButton() {
    return UI::RectTransform::Of(topScreen ? topScreen->gameObject()->Find("PlayButton") : nullptr);
}

UI::Text* SoundScreen::GetTitle() { return Below<UI::Text>(UIButton ? UIButton->gameObject() : nullptr); }

// --- Life of the screen.

void SoundScreen::Start() {
    UIBase::Start();
    SetupScreenSize();
}

void SoundScreen::AddEvent() {
    if (!buttonBack) return;
    buttonBack->AddListener([this] { PhysicalBack(); }, true);
}

// The first child's height is split 0.45 to 0.55 between top and bottom, and the top again 0.37 to
// 0.63. A height of 2000 gives 900 and 1100, then 333 for the button row and 567 for the play
// button.
void SoundScreen::SetupScreenSize() {
    if (gameObject()->childCount() == 0) return;
    UI::RectTransform* first = UI::RectTransform::Of(gameObject()->GetChild(0));
    if (!first) return;
    const float height = first->rect().height;
    const float top = height * 0.45f;
    auto fit = [](const Engine::Ref<UI::RectTransform>& rect, float h) {
        if (!rect) return;
        rect->SetSizeDelta({rect->sizeDelta().x, h});
        rect->SetAnchoredPosition({0, 0});
    };
    fit(topScreen, top);
    fit(bottomScreen, height * 0.55f);
    fit(UIButton, top * 0.37f);
    fit(playButton, top * 0.63f);
}

void SoundScreen::Open() {
    UIBase::Open();
    ResetState();
}

void SoundScreen::ResetState() {
    if (UI::RectTransform* picture = imageSound ? UI::RectTransform::Of(imageSound->gameObject()) : nullptr) {
        // A pulse still running would overwrite the scale set next.
        Tween::Kill(picture);
        picture->SetLocalScale({1, 1, 1});
    }
    if (horrorSoundData) {
        if (imageSound) imageSound->SetSprite(ContentSprite::Load(horrorSoundData->imageBackground));
        if (titleName) titleName->SetText(horrorSoundData->SoundName);
    }
    if (looping) looping->SetLoopFalse();
    if (dropdown) dropdown->ClickDropdownOption(0);
    if (tapToPrank) tapToPrank->SetActive(true);
}

void SoundScreen::Update() {
    // The end is handled first so that the steps below see isPlaying already cleared, or set again
    // by a loop. The spectrum is read before ShowSoundWave draws from it.
    HandleSoundLoopingAndSoundEnd();
    GetSpectrumSound();
    // The sparkles ran their course while the sound goes on.
    if (isPlaying && fxSound && !fxSound->isPlaying() && !playFx_.IsRunning()) ContinueFX();
    ShowSoundWave();
    // The button's mark says what a tap does: play, or stop while playing or counting down.
    if (playMark_ && playMark_->activeSelf() == isPlaying) playMark_->SetActive(!isPlaying);
    if (pauseMark_ && pauseMark_->activeSelf() != isPlaying) pauseMark_->SetActive(isPlaying);
}

void SoundScreen::ShowSoundWave() {
    Engine::GameObject* wave = soundWave_.Get();
    if (!wave) return;
    const bool sounding = IsSounding();
    if (wave->activeSelf() != sounding) wave->SetActive(sounding);
    if (!sounding) return;
    // Each bar follows a band of the spectrum read this frame.
    const int bars = wave->childCount();
    for (int i = 0; i < bars; ++i) {
        UI::RectTransform* bar = UI::RectTransform::Of(wave->GetChild(i));
        // Bar i sums bands 3i to 3i+2, so the wave may have at most 42 children (126 of the 128
        // values). An energy of 0.0125 gives sqrt(0.25) = 0.5 and a height of 16 + 45 = 61; from
        // 0.05 on the bar stays at 106.
        const size_t band = static_cast<size_t>(i) * 3;
        const float energy = _spectrumData[band] + _spectrumData[band + 1] + _spectrumData[band + 2];
        const float level = std::min(1.0f, std::sqrt(energy * 20));
        if (bar) bar->SetSizeDelta({bar->sizeDelta().x, kWaveMin + level * kWaveRange});
    }
}

// --- Playing.

bool SoundScreen::IsSounding() const { return audioSource && audioSource->clip() && audioSource->isPlaying(); }

// A paused source is not playing either, so the position has to tell a pause from a finished clip.
bool SoundScreen::AtEnd() const {
    return audioSource && audioSource->clip() && !audioSource->isPlaying() &&
           audioSource->timeSamples() >= audioSource->clip()->samples();
}

void SoundScreen::ClickPlayButton() {
    if (tapToPrank) tapToPrank->SetActive(false);
    if (isPlaying) StopSound();
    else PlaySound();
}

void SoundScreen::PlaySound() {
    isPlaying = true;
    if (!horrorSoundData || !audioSource || !ContentSound::Load(horrorSoundData->AudioClip)) return;
    // At position 0 the countdown runs in full, also after an earlier one was cancelled, and a
    // finished clip starts over the same way. A clip paused halfway skips the timer and goes on
    // from there.
    if (AtEnd() || audioSource->timeSamples() == 0) {
        timeCooldown = dropdown ? dropdown->ValueDropdownTimer() : 0;
        // One countdown at a time.
        StopCountdown();
        playSoundWithTimer = Showing().StartCoroutine(*this, PlaySoundWithTimer(horrorSoundData, timeCooldown));
    } else {
        audioSource->Play();
        audioSource->UnPause();
    }
    if (fxSound) fxSound->Play();
}

// The sound is passed by value, so the coroutine holds its own share of it across the wait.
// Comparing the pointers afterwards shows whether Init has put another sound in its place.
Engine::IEnumerator SoundScreen::PlaySoundWithTimer(std::shared_ptr<HorrorSoundData> sound, int seconds) {
    if (seconds > 0) co_await Engine::WaitForSecondsRealtime(static_cast<float>(seconds));
    else co_await Engine::NextFrame();
    // A countdown plays only the sound it was started for.
    if (!audioSource || sound != horrorSoundData) co_return;
    audioSource->SetClip(ContentSound::Load(sound->AudioClip));
    // A source that looped by itself would not come to rest at its end; repeats are made by
    // HandleSoundLoopingAndSoundEnd.
    audioSource->SetLoop(false);
    audioSource->Play();
    audioSource->UnPause();
    // Cleared only once the clip plays again. During a countdown that follows a finished clip
    // AtEnd is still true, and clearing the flag earlier would handle the old end a second time.
    endHandled_ = false;
}

void SoundScreen::StopCountdown() {
    if (playSoundWithTimer) StopCoroutine(playSoundWithTimer);
    playSoundWithTimer = {};
}

void SoundScreen::StopSound() {
    ScalePicture(kMinScale);
    // Pausing keeps the position, which PlaySound reads to choose between resuming and a new
    // countdown.
    if (audioSource) audioSource->Pause();
    isPlaying = false;
    StopCountdown();
    if (playFx_) StopCoroutine(playFx_);
    playFx_ = {};
    if (fxSound) fxSound->Stop();
}

void SoundScreen::HandleSoundLoopingAndSoundEnd() {
    if (!isShowing || endHandled_ || !AtEnd()) return;
    // The source rests at its end until it plays again: this end counts once.
    endHandled_ = true;
    // ClickPlayButton is a toggle, so isPlaying must be false for a loop to start the sound and
    // not stop it. PlaySound then finds AtEnd and waits out the timer again: a value of 10 puts 10
    // silent seconds before the repeat.
    isPlaying = false;
    ScalePicture(kMinScale);
    if (looping && looping->IsLooping()) {
        ClickPlayButton();
        return;
    }
    if (tapToPrank) tapToPrank->SetActive(true);
    if (fxSound) fxSound->Stop();
}

void SoundScreen::GetSpectrumSound() {
    if (!isPlaying || !audioSource) return;
    audioSource->GetSpectrumData(_spectrumData, 0, Engine::Media::FFTWindow::Hamming);
    // Band 0 alone sets the pulse: 0.008 gives 0.008 * 25 + 1 = 1.2, and from 0.016 on the scale
    // is held at 1.4.
    ScalePicture(std::clamp(_spectrumData[0] * 25 + 1, kMinScale, kMaxScale), false);
}

void SoundScreen::ScalePicture(float scale, bool replace) {
    UI::RectTransform* picture = imageSound ? UI::RectTransform::Of(imageSound->gameObject()) : nullptr;
    if (!picture) return;
    // The pulse starts a tween every frame and lets the earlier ones run out (the newest one
    // is stepped last, so it wins); a stop or an end takes them all back.
    if (replace) Tween::Kill(picture);
    Showing().Add(Tween::Scale(picture, scale, kPulseSeconds).SetLink(this));
}

void SoundScreen::ContinueFX() {
    if (playFx_) StopCoroutine(playFx_);
    playFx_ = Showing().StartCoroutine(*this, PlayFX());
}

Engine::IEnumerator SoundScreen::PlayFX() {
    co_await Engine::WaitForSecondsRealtime(kFxPause);
    // A clip's natural end clears isPlaying but leaves this coroutine waiting, so the test keeps
    // the sparkles from starting after it.
    if (isPlaying && fxSound) fxSound->Play();
}

// --- The controls.

void SoundScreen::ClickDropdown() {
    if (dropdown) dropdown->ClickDropdown();
}

void SoundScreen::ClickDropdownOption(int option) {
    if (dropdown) dropdown->ClickDropdownOption(option);
    // During a countdown it starts again with the new value; a sound that is heard goes on.
    if (isPlaying) {
        // At position 0 PlaySound reads the new timer value; further into the clip the two calls
        // are just a pause and a resume.
        StopSound();
        PlaySound();
    } else {
        PlaySound();
        StopSound();
    }
}

void SoundScreen::ClickLoop() {
    if (looping) looping->ClickLoop();
}

// --- Leaving.

void SoundScreen::PhysicalBack() {
    if (!Showing().Claim(kBack)) return;
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    // Silent at once: no countdown may play its sound later over the list.
    StopCountdown();
    if (playFx_) StopCoroutine(playFx_);
    playFx_ = {};
    // Without a clip AtEnd is false, so a loop cannot start the sound again while the ad step runs
    // and isShowing is still true.
    if (audioSource) audioSource->SetClip(nullptr);
    isPlaying = false;
    if (fxSound) fxSound->Stop();
    ScalePicture(kMinScale);
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        isShowing = false;
        if (Group) Group->SetBlocksRaycasts(false);
        // The hub's opening of the list decides the bottom bar (the list has the screen to
        // itself), as when home opens it.
        if (HUD* hud = HUD::Instance()) hud->OpenSoundSelectScene();
    }),
                                     "back", nullptr, false);
}
