/*
 * Drives a video player from the path in Url. LoadVideo checks the file and asks for a
 * preparation; the player's completion event then reaches OnPrepared, which sizes the bars and
 * unlocks the controls. Loading does not start playback: that takes the button, a seek or a direct
 * call to Play. Update moves the position bar while the video plays, and moves of the drag bar
 * become a pause or a seek. A missing file or a player error ends in ShowError with the controls
 * locked.
 */
#include "calls/myvideos/NewVideoUrlManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Log.h"

void NewVideoUrlManager::Start() {
    if (hooked_) return;
    hooked_ = true;
    Engine::Ref<NewVideoUrlManager> self(this);
    if (videoPlayer) {
        prepared_ = videoPlayer->prepareCompleted.Subscribe(Engine::Ref<Engine::Component>(this),
                                                            [this](Engine::Media::VideoPlayer&) { OnPrepared(); });
        ended_ = videoPlayer->loopPointReached.Subscribe(Engine::Ref<Engine::Component>(this),
                                                         [this](Engine::Media::VideoPlayer&) { OnEnd(); });
        failed_ = videoPlayer->errorReceived.Subscribe(Engine::Ref<Engine::Component>(this),
                                                       [this](Engine::Media::VideoPlayer&, const std::string& error) {
                                                           ShowError("This video cannot be played");
                                                           Engine::Log::Warning("Path error: {0}", error);
                                                       });
    }
    if (playButton)
        playButton->AddListener(
            [self] {
                if (self) self->OnClick_PlayPause();
            },
            true);
    if (m_InteractiveSlider)
        m_InteractiveSlider->onValueChanged.AddListener(this, [this](float) {
            // Set while ForceStopVideo puts the bars back to 0, so that reset cannot be taken for
            // a user's move, which would seek and start playing again.
            if (scrubbing_) return;
            // Under the finger the video waits and the position follows; it goes on from there
            // when the finger lifts (ScrubBarTimer). A move without a finger seeks at once.
            if (m_InteractiveSlider->isPointerDown()) FollowScrub();
            else ScrubBarHeadMove();
        });
    if (m_LoadOnAwake && !Url.empty()) LoadVideo();
}

// Every activation locks the controls; they stay locked until a LoadVideo leads to OnPrepared.
void NewVideoUrlManager::OnEnable() { SetReady(false); }

void NewVideoUrlManager::SetReady(bool ready) {
    for (UI::Slider* slider : {m_CurrentTimerSlider.Get(), m_InteractiveSlider.Get()})
        if (slider) slider->SetInteractable(ready);
    if (playButton) playButton->interactable = ready;
    if (loading) loading->SetActive(!ready);
    if (ready && errorText) errorText->gameObject()->SetActive(false);
}

void NewVideoUrlManager::ShowError(const std::string& message) {
    // SetReady(false) also turns the loading indicator on, so the indicator is turned off after
    // it; in the other order it would keep showing beside the error.
    SetReady(false);
    if (loading) loading->SetActive(false);
    if (errorText) {
        errorText->SetText(message);
        errorText->gameObject()->SetActive(true);
    }
}

void NewVideoUrlManager::LoadVideo() {
    if (!gameObject()->activeInHierarchy()) {
        Engine::Log::Info("inactive");
        return;
    }
    if (errorText) errorText->gameObject()->SetActive(false);
    // With an error code the check does not throw; a lookup that fails returns false and is
    // treated as a missing file.
    std::error_code ec;
    if (Url.empty() || !std::filesystem::is_regular_file(Url, ec)) {
        Engine::Log::Warning("Path error");
        ShowError("This video is missing");
        return;
    }
    if (!videoPlayer) return;
    // Adds the path as not yet prepared, but leaves an existing true entry as it is.
    m_VideoClipsDictionary.try_emplace(Url, false);
    // The flag alone is not enough, since the player holds one source at a time. After loading A,
    // then B, then A again, A's flag is true but the player's url is B, so A is prepared anew.
    if (m_VideoClipsDictionary[Url] && videoPlayer->url() == Url && videoPlayer->isPrepared()) {
        videoPlayer->Stop();
        // No preparation is requested on this path, so the handler is called directly to unlock
        // the controls that OnEnable locked.
        OnPrepared();
        return;
    }
    videoPlayer->SetSource(Engine::Media::VideoSource::Url);
    videoPlayer->Stop();
    videoPlayer->SetUrl(Url);
    // Locked before Prepare is called, so the unlocking in OnPrepared comes last even if
    // completion is reported during that call.
    SetReady(false);
    ++preparations_;
    videoPlayer->Prepare();
}

void NewVideoUrlManager::OnPrepared() {
    Engine::Log::Info("Prepare complete");
    // Keyed by the player's own url, because Url may already name the next video when this
    // preparation finishes.
    m_VideoClipsDictionary[videoPlayer->url()] = true;
    const float length = static_cast<float>(videoPlayer->length());
    if (m_CurrentTimerSlider) m_CurrentTimerSlider->SetMaxValue(length);
    if (m_InteractiveSlider) m_InteractiveSlider->SetMaxValue(length);
    SetReady(true);
}

void NewVideoUrlManager::Update() {
    if (videoPlayer && videoPlayer->isPlaying()) MovePlayHead();
}

void NewVideoUrlManager::MovePlayHead() {
    const float length = static_cast<float>(videoPlayer->length());
    if (m_CurrentTimerSlider) {
        m_CurrentTimerSlider->SetMaxValue(length);
        m_CurrentTimerSlider->SetValueWithoutNotify(static_cast<float>(videoPlayer->time()));
    }
    if (m_InteractiveSlider) m_InteractiveSlider->SetMaxValue(std::floor(length));
}

void NewVideoUrlManager::OnClick_PlayPause() {
    if (!videoPlayer || !videoPlayer->isPrepared()) return;
    if (videoPlayer->isPlaying()) Pause();
    else Play();
}

void NewVideoUrlManager::Play() {
    PlayingSpriteActive(true);
    if (videoPlayer) videoPlayer->Play();
}

void NewVideoUrlManager::Pause() {
    if (videoPlayer) videoPlayer->Pause();
    PlayingSpriteActive(false);
}

void NewVideoUrlManager::PlayVideo() { Play(); }

void NewVideoUrlManager::ScrubBarHeadMove() {
    if (!videoPlayer || !videoPlayer->isPrepared() || !m_InteractiveSlider) return;
    const float at = m_InteractiveSlider->value();
    if (m_CurrentTimerSlider) m_CurrentTimerSlider->SetValueWithoutNotify(at);
    // The far end of the bar is the last picture: a seek past it would leave a finished
    // video that the play below starts again from the beginning.
    const double fps = videoPlayer->frameRate();
    // Stops one frame short of the end: 10 seconds at 25 frames per second gives 9.96, so a drag
    // to 10 seeks to 9.96. The lower bound of 0 covers a clip shorter than one frame, and an
    // unknown frame rate falls back to the full length.
    const double last = fps > 0 ? std::max(0.0, videoPlayer->length() - 1.0 / fps) : videoPlayer->length();
    videoPlayer->SetTime(std::min(static_cast<double>(at), last));
    // Also resumes a video that FollowScrub paused during the drag.
    if (!videoPlayer->isPlaying()) Play();
}

void NewVideoUrlManager::FollowScrub() {
    if (!videoPlayer || !videoPlayer->isPrepared() || !m_InteractiveSlider) return;
    // Only the first move of a drag finds the video playing and pauses it; later moves just carry
    // the position bar along, and no seek happens here.
    if (videoPlayer->isPlaying()) Pause();
    if (m_CurrentTimerSlider) m_CurrentTimerSlider->SetValueWithoutNotify(m_InteractiveSlider->value());
}

void NewVideoUrlManager::OnEnd() {
    PlayingSpriteActive(false);
    Engine::Log::Info("Video complete");
    ForceStopVideo();
}

void NewVideoUrlManager::ForceStopVideo() {
    if (videoPlayer) videoPlayer->Stop();
    scrubbing_ = true;
    if (m_CurrentTimerSlider) m_CurrentTimerSlider->SetValueWithoutNotify(0);
    if (m_InteractiveSlider) m_InteractiveSlider->SetValueWithoutNotify(0);
    scrubbing_ = false;
    PlayingSpriteActive(false);
}

void NewVideoUrlManager::PlayingSpriteActive(bool playing) {
    if (m_PlayPause_IMG) m_PlayPause_IMG->SetSprite(playing ? m_PauseSprite : m_PlaySprite);
}

// Afterwards LoadVideo cannot take its shortcut for this path, as both the flag and the player's
// url are gone. An unknown path changes nothing.
void NewVideoUrlManager::Forget(const std::string& url) {
    m_VideoClipsDictionary.erase(url);
    if (videoPlayer && videoPlayer->url() == url) {
        videoPlayer->Stop();
        videoPlayer->SetUrl("");
    }
}
