/*
 * Runs the video player: it filters the catalogue into a playlist, keeps the current position in
 * NowPlay and plays, skips or fetches the entry there. Awake builds the playlist and starts the
 * prefetch; Start subscribes to the player's events and plays position 0. PlayClip deals with
 * locks, then OnPlayHandle plays a bundled clip or hands over to DownLoadVideo, which ends in
 * PlayFile or ShowFailed. Playlist entries are shared with the catalogue, so flags set here reach
 * the video list. Positions and an entry's own index are different numbers, and methods differ in
 * which they take.
 */
#include "videos/VideoManger.h"

#include "ads/AdsManager.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/SettingsAccess.h"
#include "core/global/GloabalVirable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "videos/PanelHandle.h"
#include "videos/PopupFailed.h"
#include "videos/PopupLevel.h"
#include "videos/PopupReward.h"
#include "videos/TutorialHandle.h"
#include "videos/VideoCache.h"

namespace {

constexpr const char* kNoInternet = "This video can't load right now: no internet";
constexpr const char* kNoVideo = "This video isn't here yet";

bool HasClip(const VideoData& data) { return data.AlfabitClips.IsSet(); }

}  // namespace

void VideoManger::Awake() {
    // The first player to wake becomes the instance; a later one leaves it alone.
    if (!instance) instance = this;
    GloabalVirable* global = GloabalVirable::instance.Get();
    if (global) {
        // Both themes load their part of the catalogue; the start-up prefetch covers the first.
        maxVideoDownload = 1;
        LoadVideoAsset(global->videoDatasList.Get());
        videoURL = global->url;
    }
    ResetAnimArrow();
    if (PopupLevel* list = popupLevel.Get()) list->OnHide();
}

void VideoManger::OnDestroy() {
    // A player that isn't the instance must not clear the one that is.
    if (instance.Get() == this) instance.Reset();
}

void VideoManger::LoadVideoAsset(VideoAsset* videoLoad) {
    videoAsset = videoLoad;
    AlfabitClips.clear();
    if (!videoLoad) return;
    const GameMode mode = GloabalVirable::instance ? GloabalVirable::instance->gameMode : GameMode::abc_lore;
    // Entries with index -1 are ad places and would leave holes in the playlist, so they are left
    // out along with the other theme's videos.
    for (const auto& entry : videoLoad->dataList)
        if (entry && entry->index != -1 && entry->gameMode == mode) AlfabitClips.push_back(entry);
    StartDownloadFullVideo(AlfabitClips);
}

std::shared_ptr<VideoData> VideoManger::EntryAt(int position) const {
    // Out of range gives null, so callers may ask for NowPlay + 1 at the last video.
    if (position < 0 || position >= static_cast<int>(AlfabitClips.size())) return nullptr;
    return AlfabitClips[position];
}

bool VideoManger::InPlaylist(int index) const {
    for (const auto& entry : AlfabitClips)
        if (entry->index == index) return true;
    return false;
}

std::string VideoManger::LevelKey() const {
    const int mode = GloabalVirable::instance ? GloabalVirable::instance->indexMode : 0;
    // Progress is kept per mode: indexMode 2 uses "2_level".
    return Engine::Log::Format("{0}_level", mode);
}

void VideoManger::Start() {
    PopupHandle(false);
    if (PopupFailed* failed = popupFailed.Get()) failed->OnHide();
    if (PopupReward* reward = popupReward.Get()) reward->OnHide();
    if (progressPopup) progressPopup->SetActive(false);
    if (Engine::Media::VideoPlayer* player = videoPlayer.Get()) {
        // Subscribed before PlayClip(0) below, so the first video's events are heard too.
        finished_ = player->loopPointReached.Subscribe(Engine::Ref<Engine::Component>(this),
                                                       [this](Engine::Media::VideoPlayer&) { OnVideoFinished(); });
        prepared_ = player->prepareCompleted.Subscribe(Engine::Ref<Engine::Component>(this),
                                                       [this](Engine::Media::VideoPlayer&) { OnVideoPrepare(); });
    }
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // Seeded only when absent, so progress from an earlier run is kept.
    if (!store.HasKey(LevelKey())) {
        store.SetInt(LevelKey(), 0);
        store.Save();
    }
    NowPlay = 0;
    SetInteractable(Left, false);
    if (AlfabitClips.empty()) {
        // A theme without videos: say so rather than play nothing.
        DisableButton(false);
        ShowFailed(kNoVideo);
        return;
    }
    PlayClip(0);
}

void VideoManger::Update() {
    // Lifts the cover as soon as the video runs; otherwise IEHideCover lifts it when its time is
    // up.
    if (Engine::Media::VideoPlayer* player = videoPlayer.Get(); player && player->isPlaying()) {
        if (popup && popup->activeSelf()) popup->SetActive(false);
    }
}

void VideoManger::SetInteractable(const Engine::Ref<ButtonBase>& button, bool on) {
    if (ButtonBase* b = button.Get()) b->SetState(on);
}

// True turns pause and replay on and false turns them off, whatever the name suggests.
void VideoManger::DisableButton(bool value) {
    SetInteractable(btnPause, value);
    SetInteractable(btnReplay, value);
}

void VideoManger::PlayClip(int i) {
    std::shared_ptr<VideoData> entry = EntryAt(i);
    if (!entry) return;
    // Set before the lock is looked at, so a locked video that was reached can be tapped in the
    // list and offered for an ad.
    entry->isPreview = true;
    // Looks one ahead of NowPlay, which callers have already set to i. The fetch scans the
    // playlist from its start and skips files already on disk.
    if (std::shared_ptr<VideoData> after = EntryAt(NowPlay + 1); after && !HasClip(*after))
        StartRequestData(AlfabitClips);
    if (NowPlay == 2 && AdsManager::instance) AdsManager::instance->SetDone();
    if (entry->isLock) {
        // One pass over the playlist at most: when every video is locked the list opens.
        if (++skipsInARow_ > static_cast<int>(AlfabitClips.size())) {
            skipsInARow_ = 0;
            ShowListLevelPopup();
            return;
        }
        NextHandle();
        return;
    }
    // Only locks in an unbroken row count, so a playable video starts the count afresh.
    skipsInARow_ = 0;
    if (PanelHandle* panel = panelHandle.Get()) panel->SetShowPanel();
    if (PopupReward* reward = popupReward.Get()) reward->OnHide();
    OnPlayHandle(i);
    DisableButton(true);
}

void VideoManger::OnPlayHandle(int i) {
    std::shared_ptr<VideoData> entry = EntryAt(i);
    if (!entry) return;
    // Marked when playback is asked for, not when the video ends, so a video whose download fails
    // also counts as watched.
    entry->isWatched = true;
    SetButtonPlayPauseIcon(IconType::Play);
    if (PopupFailed* failed = popupFailed.Get()) failed->OnHide();
    Engine::Media::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    player->SetLooping(false);
    if (HasClip(*entry)) {
        if (progressPopup) progressPopup->SetActive(false);
        // A download still running for another video would otherwise end in PlayFile and replace
        // this clip. The bar is hidden above because the stopped coroutine can no longer do it.
        StopCoroutine(downloadCoroutine);
        player->SetSource(Engine::Media::VideoSource::VideoClip);
        player->SetClip(std::make_shared<Engine::Media::VideoClip>(ContentCatalogues::FileOf(entry->AlfabitClips)));
        player->Prepare();
        player->Play();
    } else {
        // The earlier video must not play on while this one is being fetched.
        player->Stop();
        StartDownLoadVideo(i);
    }
}

void VideoManger::PlayFile(const std::string& path) {
    Engine::Media::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    // A downloaded file plays by its path through the Url source; bundled clips use VideoClip.
    player->SetSource(Engine::Media::VideoSource::Url);
    player->SetUrl(path);
    player->SetLooping(false);
    player->Prepare();
    player->Play();
}

void VideoManger::NextHandle() {
    ResetAnimArrow();
    NowPlay += 1;
    const int size = static_cast<int>(AlfabitClips.size());
    const bool themed = GloabalVirable::instance && GloabalVirable::instance->gameMode == GameMode::abc_lore;
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // The stored level rises by at most one per call, and only in the abc_lore theme: with 2
    // stored, reaching position 5 stores 3. The last position is not recorded.
    if (NowPlay < size - 1 && themed && store.GetInt(LevelKey(), 0) < NowPlay) {
        store.SetInt(LevelKey(), store.GetInt(LevelKey(), 0) + 1);
        store.Save();
    }
    // Past the end, playback goes on at a random position, and "done_watched" records that the end
    // was reached.
    if (NowPlay > size - 1) {
        NowPlay = Engine::Random::Range(0, size);
        store.SetInt("done_watched", 1);
        store.Save();
    }
    PlayClip(NowPlay);
    SetInteractable(Left, true);
}

void VideoManger::Next() {
    if (Engine::Media::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    if (TutorialHandle* hints = tutorialHandle.Get()) hints->HideTutorial();
    // The cover goes up before the ad, so the stopped video isn't seen while the ad is on its way.
    PopupHandle(true);
    if (PopupFailed* failed = popupFailed.Get()) failed->OnHide();
    // The ad may end after the scene is gone, so the callback holds a Ref and checks it instead of
    // using this.
    Engine::Ref<VideoManger> self(this);
    AdsManager::instance->ShowAdUnit(
        [self] {
            if (VideoManger* manager = self.Get()) manager->NextHandle();
        },
        "next_click", nullptr, false);
}

void VideoManger::Previous() {
    if (NowPlay <= 0) return;
    PlayVideoLevel(NowPlay - 1);
}

void VideoManger::Replay() {
    Engine::Ref<VideoManger> self(this);
    AdsManager::instance->ShowAdUnit(
        [self] {
            VideoManger* manager = self.Get();
            if (!manager) return;
            manager->SetButtonPlayPauseIcon(IconType::Play);
            if (TutorialHandle* hints = manager->tutorialHandle.Get()) hints->HideTutorial();
            manager->ResetAnimArrow();
            if (Engine::Media::VideoPlayer* player = manager->videoPlayer.Get()) {
                // Stopped first so that the video starts over; ReplayVideo only calls Play.
                player->Stop();
                player->SetLooping(false);
                player->Play();
            }
        },
        "replay_click", nullptr, false);
}

void VideoManger::OnPausePlayClick() {
    Engine::Media::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    if (player->isPlaying()) {
        player->Pause();
        // Held while paused, so that no pending timer takes the controls away.
        if (PanelHandle* panel = panelHandle.Get()) panel->FixedPanel();
        SetButtonPlayPauseIcon(IconType::Pause);
    } else {
        if (PanelHandle* panel = panelHandle.Get()) panel->HidePanel();
        player->Play();
        SetButtonPlayPauseIcon(IconType::Play);
    }
}

void VideoManger::OnSoundButtonClick() {
    // isMute still holds the old state here and is flipped last. From false, the sound goes off,
    // imgMute shows and isMute becomes true.
    if (Engine::Media::VideoPlayer* player = videoPlayer.Get()) player->SetAudioOutputEnabled(isMute);
    if (UI::Image* image = soundBtn.Get()) image->SetSprite(isMute ? imgUnMute : imgMute);
    isMute = !isMute;
}

void VideoManger::OnVideoClick() {
    TutorialHandle* hints = tutorialHandle.Get();
    // SetListTutorial stores "done_list", so this branch is taken once, at the second video. Later
    // taps hide the hints instead.
    if (NowPlay == 1 && !SettingsAccess::Store().HasKey("done_list")) {
        if (hints) hints->SetListTutorial();
    } else if (hints) {
        hints->HideTutorial();
    }
    if (PanelHandle* panel = panelHandle.Get()) panel->SetShowPanel();
}

void VideoManger::OnVideoFinished() {
    ArrowAnimHandle();
    if (NowPlay == 1 && !SettingsAccess::Store().HasKey("done_list")) {
        if (TutorialHandle* hints = tutorialHandle.Get()) hints->SetListTutorial();
    }
    // Nothing moves on by itself after a video: the panel stays and an arrow shows where to go.
    if (PanelHandle* panel = panelHandle.Get()) panel->FixedPanel();
    SetButtonPlayPauseIcon(IconType::Pause);
}

void VideoManger::ArrowAnimHandle() {
    // At the last video the left arrow moves instead of the right one, since no later entry
    // follows.
    if (NowPlay == static_cast<int>(AlfabitClips.size()) - 1) {
        if (LeftAnimator) LeftAnimator->Play("ArrowAnim");
        if (RightAnimator) RightAnimator->Play("RightIdle");
    } else if (RightAnimator) {
        RightAnimator->Play("Right");
    }
}

void VideoManger::ResetAnimArrow() {
    if (LeftAnimator) LeftAnimator->Play("LeftIdle");
    if (RightAnimator) RightAnimator->Play("RightIdle");
}

void VideoManger::OnVideoPrepare() {
    PopupHandle(true);
    // Restarts the wait, so a timer left from the video before can't lift the new cover early.
    StopCoroutine(coverCoroutine_);
    if (gameObject()->activeInHierarchy()) coverCoroutine_ = StartCoroutine(IEHideCover());
}

Engine::IEnumerator VideoManger::IEHideCover() {
    co_await Engine::WaitForSecondsRealtime(kCoverSeconds);
    PopupHandle(false);
}

void VideoManger::PopupHandle(bool value) {
    if (popup) popup->SetActive(value);
}

void VideoManger::SetButtonPlayPauseIcon(IconType type) {
    // The type names the player's state, not the button's action: callers pass Play when a video
    // runs and Pause when it is held or has ended.
    if (UI::Image* image = pausePlayBtn.Get()) image->SetSprite(type == IconType::Play ? playIcon : pauseIcon);
}

void VideoManger::PauseVideo() {
    if (Engine::Media::VideoPlayer* player = videoPlayer.Get()) player->Pause();
    SetButtonPlayPauseIcon(IconType::Pause);
}

void VideoManger::ShowListLevelPopup() {
    if (TutorialHandle* hints = tutorialHandle.Get()) hints->HideTutorial();
    if (PanelHandle* panel = panelHandle.Get()) panel->HidePanel();
    // Paused, not stopped, so closing the list through OnHideHandle can resume the video.
    PauseVideo();
    if (PopupLevel* list = popupLevel.Get()) list->OnShow();
}

void VideoManger::OnUnlockVideo(int index) {
    Engine::Ref<VideoManger> self(this);
    AdsManager::instance->ShowRewardVideo(
        [self, index] {
            VideoManger* manager = self.Get();
            if (!manager) return;
            int position = -1;
            // The list hands over the entry's own index, while NowPlay and OnPlayHandle need its
            // position. An index outside the playlist unlocks nothing.
            for (int p = 0; p < static_cast<int>(manager->AlfabitClips.size()); ++p)
                if (manager->AlfabitClips[p]->index == index) position = p;
            if (position < 0) return;
            // Cleared before the list closes, because ReplayVideo refuses to play a current entry
            // that is locked.
            manager->AlfabitClips[position]->isLock = false;
            if (PopupReward* reward = manager->popupReward.Get()) reward->OnHide();
            if (PopupLevel* list = manager->popupLevel.Get()) {
                list->OnHide();
                // This resumes the old video through ReplayVideo, so it must come before
                // OnPlayHandle. Afterwards, it would call Play on a player just stopped for a
                // download.
                list->OnHideHandle();
            }
            manager->NowPlay = position;
            manager->OnPlayHandle(position);
            manager->DisableButton(true);
            if (PanelHandle* panel = manager->panelHandle.Get()) panel->SetShowPanel();
        },
        "");
}

void VideoManger::PlayVideoLevel(int levelIndex) {
    // The number is matched against the entries' own index first and serves as a position only
    // when none matches. With indexes 26, 27 and 28, both 27 and 1 lead to position 1.
    int position = levelIndex;
    for (int p = 0; p < static_cast<int>(AlfabitClips.size()); ++p)
        if (AlfabitClips[p]->index == levelIndex) position = p;
    PopupHandle(true);
    ResetAnimArrow();
    NowPlay = position;
    PlayClip(position);
    if (position == static_cast<int>(AlfabitClips.size()) - 1) SetInteractable(Left, true);
    else SetInteractable(Right, true);
    // This second test settles Left: it is off at position 0 and on elsewhere. With three videos,
    // position 0 turns Right on and Left off, and position 1 turns both on.
    if (position == 0) SetInteractable(Left, false);
    else SetInteractable(Left, true);
}

void VideoManger::ReplayVideo() {
    ResetAnimArrow();
    std::shared_ptr<VideoData> entry = EntryAt(NowPlay);
    // The current entry can be locked after PlayClip gave up skipping; closing the list then
    // leaves the player paused.
    if (entry && entry->isLock) {
        SetButtonPlayPauseIcon(IconType::Pause);
        return;
    }
    SetButtonPlayPauseIcon(IconType::Play);
    if (Engine::Media::VideoPlayer* player = videoPlayer.Get()) {
        player->SetLooping(false);
        player->Play();
    }
}

void VideoManger::OnBtnAdsClick() {
    // NowPlay already stands on the entry, so no search by index is needed as in OnUnlockVideo.
    std::shared_ptr<VideoData> entry = EntryAt(NowPlay);
    if (!entry) return;
    entry->isLock = false;
    if (PopupReward* reward = popupReward.Get()) reward->OnHide();
    OnPlayHandle(NowPlay);
    DisableButton(true);
    if (PanelHandle* panel = panelHandle.Get()) panel->SetShowPanel();
}

void VideoManger::Main() {
    if (AdsManager::instance) {
        AdsManager::instance->HideMRECs();
        // The callback carries its own copy of the scene name, so it works even when this player
        // is gone.
        std::string scene = backScene;
        AdsManager::instance->ShowAdUnit([scene] { Engine::SceneManager::LoadScene(scene); }, "back_click", nullptr,
                                         false);
    } else {
        Engine::SceneManager::LoadScene(backScene);
    }
}

void VideoManger::RetryDownload() {
    if (PopupFailed* failed = popupFailed.Get()) failed->OnHide();
    // Goes back through the cache check, so a file that has arrived in the meantime plays at once.
    OnPlayHandle(NowPlay);
}

void VideoManger::ShowFailed(const std::string& text) {
    if (failedText) failedText->SetText(text);
    if (PopupFailed* failed = popupFailed.Get()) failed->OnShow();
}

// The list is passed by value and moved into the coroutine, which runs over many frames and must
// not depend on AlfabitClips staying unchanged.
void VideoManger::StartDownloadFullVideo(std::vector<std::shared_ptr<VideoData>> videoDatas) {
    StopCoroutine(downloadFullCoroutine);
    if (gameObject()->activeInHierarchy())
        downloadFullCoroutine = StartCoroutine(DowloadFullVideo(std::move(videoDatas)));
}

void VideoManger::StartRequestData(std::vector<std::shared_ptr<VideoData>> videoDatas) {
    StopCoroutine(downloadVideoCoroutine);
    if (gameObject()->activeInHierarchy())
        downloadVideoCoroutine = StartCoroutine(RequestVideoData(std::move(videoDatas)));
}

void VideoManger::StartDownLoadVideo(int index) {
    StopCoroutine(downloadCoroutine);
    if (gameObject()->activeInHierarchy()) downloadCoroutine = StartCoroutine(DownLoadVideo(index));
}

Engine::IEnumerator VideoManger::DowloadFullVideo(std::vector<std::shared_ptr<VideoData>> videoDatas) {
    // Limits the entries looked at, not the files fetched: with maxVideoDownload at 1, only
    // position 0 is considered, even if it is already on disk.
    const int count = std::min<int>(maxVideoDownload, static_cast<int>(videoDatas.size()));
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<VideoData> entry = videoDatas[i];
        if (!entry || HasClip(*entry) || !VideoCache::IsFetchable(entry->youtubeURL)) continue;
        if (VideoCache::HasVideo(entry->youtubeURL)) continue;
        // The files come one after another, since the loop waits here until the transfer is no
        // longer Running.
        FileDownload download(videoURL + entry->youtubeURL, VideoCache::VideoPath(entry->youtubeURL));
        while (download.Check() == FileDownload::Outcome::Running) co_await Engine::NextFrame();
        if (download.Check() == FileDownload::Outcome::Done)
            Engine::Log::Info("Saved video {0}", download.Destination());
        else if (progressPopup) progressPopup->SetActive(false);
    }
}

// Unlike DowloadFullVideo this covers the whole list, and a failed file does not keep the later
// ones from being tried.
Engine::IEnumerator VideoManger::RequestVideoData(std::vector<std::shared_ptr<VideoData>> videoDatas) {
    for (const auto& entry : videoDatas) {
        if (!entry || HasClip(*entry) || !VideoCache::IsFetchable(entry->youtubeURL)) continue;
        if (VideoCache::HasVideo(entry->youtubeURL)) continue;
        FileDownload download(videoURL + entry->youtubeURL, VideoCache::VideoPath(entry->youtubeURL));
        while (download.Check() == FileDownload::Outcome::Running) co_await Engine::NextFrame();
        if (download.Check() == FileDownload::Outcome::Done)
            Engine::Log::Info("Saved video {0}", download.Destination());
        else if (progressPopup) progressPopup->SetActive(false);
    }
}

Engine::IEnumerator VideoManger::DownLoadVideo(int index) {
    // Here index is a position in the playlist, not the entry's own index.
    std::shared_ptr<VideoData> entry = EntryAt(index);
    if (!entry) co_return;
    onDemandProgress_ = 0;
    // HasVideo is false for an unusable name too, so such an entry falls through to the check
    // below.
    if (VideoCache::HasVideo(entry->youtubeURL)) {
        onDemandProgress_ = 1;
        PlayFile(VideoCache::VideoPath(entry->youtubeURL));
        co_return;
    }
    if (!VideoCache::IsFetchable(entry->youtubeURL)) {
        Engine::Log::Error("Video {0} has nothing to play", entry->index);
        ShowFailed(kNoVideo);
        co_return;
    }
    FileDownload download(videoURL + entry->youtubeURL, VideoCache::VideoPath(entry->youtubeURL));
    while (download.Check() == FileDownload::Outcome::Running) {
        // Switched on again every frame, because a background fetch that fails hides this same
        // bar.
        if (progressPopup) progressPopup->SetActive(true);
        onDemandProgress_ = download.Progress();
        if (progressBar) progressBar->SetFillAmount(onDemandProgress_);
        co_await Engine::NextFrame();
    }
    if (progressPopup) progressPopup->SetActive(false);
    if (download.Check() != FileDownload::Outcome::Done) {
        Engine::Log::Error("{0}", download.Error());
        // Kindly, with a way to try again: the cover and the bar go, the card stays.
        PopupHandle(false);
        ShowFailed(kNoInternet);
        co_return;
    }
    onDemandProgress_ = 1;
    Engine::Log::Info("Saved video {0}", download.Destination());
    // The destination is the path HasVideo looks at, so the next time this video plays without a
    // download.
    PlayFile(download.Destination());
}
