/*
 * Chooses, prepares and plays the clip shown during a call, and ends the call when that clip runs
 * out. ChangeVideoSceneCall picks a source and starts preparing it, OnPrepared lifts the loading
 * cover, and PlayVideo starts playback. forceStop links these steps: stopping sets it, preparation
 * clears it, and IEPlayVideo waits on it, so a stopped clip is not played again before a new
 * preparation.
 */
#include "calls/calling/VideoManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "calls/calling/ScreenCallingUI.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SettingsAccess.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

void VideoManager::Awake() {
    // The first manager to wake keeps the slot; OnDestroy clears it only if it is this one, so
    // destroying another manager changes nothing.
    if (!instance) instance = this;
}

void VideoManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

bool VideoManager::ChangeVideoSceneCall(int id) {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    std::shared_ptr<CharacterConfig> config = characters ? characters->GetConfig(id) : nullptr;
    if (!config) {
        Engine::Log::Error("No character {0} to call", id);
        return false;
    }
    m_VideoClip = config->clip;
    if (!m_VideoPlayer) return false;
    Engine::Media::VideoPlayer* player = m_VideoPlayer.Get();
    if (!m_VideoClip.empty()) {
        // The size is passed as the end of the range: three clips draw index 0, 1 or 2.
        const ContentRef& chosen = m_VideoClip[Engine::Random::Range(0, static_cast<int>(m_VideoClip.size()))];
        player->SetSource(Engine::Media::VideoSource::VideoClip);
        // A new clip object each call, so that the player prepares it afresh.
        player->SetClip(std::make_shared<Engine::Media::VideoClip>(ContentCatalogues::FileOf(chosen)));
    } else {
        // One of the clips that are on the phone: a key whose file has gone counts as missing.
        std::vector<std::string> downloaded;
        for (const std::string& key : config->videoURL) {
            std::string path = SettingsAccess::Store().GetString(key);
            // With an error code the file check returns false on failure instead of throwing, so
            // an unreadable path is passed over.
            std::error_code ec;
            if (!path.empty() && std::filesystem::is_regular_file(path, ec)) downloaded.push_back(std::move(path));
        }
        if (downloaded.empty()) return false;
        const std::string& path = downloaded[Engine::Random::Range(0, static_cast<int>(downloaded.size()))];
        player->SetSource(Engine::Media::VideoSource::Url);
        player->SetUrl(path);
        if (player->url().empty()) return false;
    }
    Engine::GameObject* holder = gameObject()->parent() ? gameObject()->parent() : gameObject();
    holder->SetActive(true);
    // Subscribed once and kept across calls; another subscription each time would run OnPrepared
    // repeatedly for one clip.
    if (!prepared_.Connected())
        prepared_ = player->prepareCompleted.Subscribe(Engine::Ref<Engine::Component>(this),
                                                       [this](Engine::Media::VideoPlayer&) { OnPrepared(); });
    player->Prepare();
    // The same downloaded file as last time is still prepared: the player announces nothing.
    if (player->isPrepared()) OnPrepared();
    return true;
}

bool VideoManager::HasVideoFor(int id) const {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    std::shared_ptr<CharacterConfig> config = characters ? characters->GetConfig(id) : nullptr;
    if (!config || !m_VideoPlayer) return false;
    if (!config->clip.empty()) return true;
    // The call draws one of the downloads when it rings: every one must be there, or the ring
    // could draw one that is not.
    if (config->videoURL.empty()) return false;
    // An empty list is refused above because this loop would let it through with nothing to play.
    for (const std::string& key : config->videoURL)
        if (SettingsAccess::Store().GetString(key).empty()) return false;
    return true;
}

void VideoManager::OnPrepared() {
    if (loading) loading->SetActive(false);
    // This is what releases a PlayVideo that is waiting in IEPlayVideo.
    forceStop = false;
}

Engine::Coroutine VideoManager::PlayVideo() {
    // Drops an earlier request that may still be waiting, so that one preparation does not start
    // playback twice.
    if (playing_) StopCoroutine(playing_);
    playing_ = StartCoroutine(IEPlayVideo());
    return playing_;
}

Engine::IEnumerator VideoManager::IEPlayVideo() {
    if (forceStop) co_await Engine::WaitUntil([this] { return !forceStop; });
    StartPlayVideo();
}

void VideoManager::StartPlayVideo() {
    if (!m_VideoPlayer) return;
    Engine::Media::VideoPlayer* player = m_VideoPlayer.Get();
    if (!endReached_.Connected())
        endReached_ = player->loopPointReached.Subscribe(Engine::Ref<Engine::Component>(this),
                                                         [this](Engine::Media::VideoPlayer&) { OnEndReached(); });
    player->StepForward();
    // Stop comes before Play so that playback begins at the clip's start, not at the stepped
    // frame.
    player->Stop();
    player->Play();
}

void VideoManager::OnEndReached() {
    if (m_AutoPlay) {
        SoundManager::Instance()->PlaySound(ButtonType::longEndCall);
        if (auto* screen = GetComponentInParent<ScreenCallingUI>()) screen->EndCallActive();
        // Set here directly, so a ForceStop that follows returns at once.
        forceStop = true;
        if (m_VideoPlayer) m_VideoPlayer->Stop();
    }
    if (loading) loading->SetActive(true);
}

// There is no paused state: each click plays the clip again from the start.
void VideoManager::OnClick_PlayPause() {
    if (!m_VideoPlayer) return;
    m_VideoPlayer->Stop();
    m_VideoPlayer->Play();
}

void VideoManager::LoadingActive() {
    if (loading) loading->SetActive(true);
    if (m_VideoPlayer) m_VideoPlayer->Stop();
}

void VideoManager::ForceStop() {
    // Repeated calls do nothing until OnPrepared clears the flag.
    if (forceStop) return;
    forceStop = true;
    if (m_VideoPlayer) m_VideoPlayer->Stop();
    if (loading) loading->SetActive(true);
}

void VideoManager::ReleaseVideo() {
    if (!m_VideoPlayer) return;
    Engine::Media::VideoPlayer* player = m_VideoPlayer.Get();
    if (const Engine::TexturePtr& target = player->targetTexture()) target->Resize(0, 0);
    // Dropping a shipped clip releases it. A downloaded file is only stopped, so it can still be
    // prepared when ChangeVideoSceneCall picks it again, which is why that method checks
    // isPrepared itself.
    if (player->clip()) player->SetClip(nullptr);
    else player->Stop();
}

void VideoManager::Restart() {
    if (!m_VideoPlayer) return;
    m_VideoPlayer->Stop();
    m_VideoPlayer->Play();
}

bool VideoManager::Isplaying() const { return m_VideoPlayer && m_VideoPlayer->isPlaying(); }
