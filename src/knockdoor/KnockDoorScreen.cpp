/*
 * Runs one visit to a door. Open picks a random playable door, SetupVideo has the player prepare
 * it paused at the first stop frame, and only then does the screen open. Knocking goes on until a
 * tap plays the video; Update halts it at the second stop frame for another round, and the next
 * tap plays it to the end, where the end card opens. Coroutines, tweens and ad callbacks go
 * through Showing(), so a new Open can cancel what the last visit left. Silence stops the waits,
 * the knocking and the video, and runs on each way out.
 */
#include "knockdoor/KnockDoorScreen.h"

#include <vector>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/ContentSound.h"
#include "audio/vibrate.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "knockdoor/DoorAds.h"
#include "knockdoor/KnockDoorItem.h"
#include "knockdoor/KnockDoorLevelScreen.h"
#include "knockdoor/KnockDoorVideo.h"
#include "knockdoor/PopupEndVideoKnockDoor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "ui/HUD.h"

namespace {

Nocturo::DataUser* User() {
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    return manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
}

}  // namespace

::KnockDoorLevelScreen* KnockDoorScreen::KnockDoorLevelScreen() const { return knockDoorLevelScreen.Get(); }

// --- Finding the parts the scene left empty.

void KnockDoorScreen::LoadComponents() {
    UIBase::LoadComponents();
    FindVideoPlayer();
    FindKnockDoorFX();
    FindAudioSource();
    FindTapToOpen();
    FindEndVideoKnockDoor();
    FindKnockDoorLevelScreen();
    FindTextAddToCollection();
}

void KnockDoorScreen::FindVideoPlayer() {
    if (videoPlayer) return;
    Engine::Log::Info("Reset videoPlayer in {0}", GetTypeName());
    videoPlayer = GetComponentInChildren<Engine::Media::VideoPlayer>(true);
}

void KnockDoorScreen::FindKnockDoorFX() {
    if (knockDoorFX) return;
    Engine::Log::Info("Reset knockDoorFX in {0}", GetTypeName());
    knockDoorFX = GetComponentInChildren<UI::ParticleSystem>(true);
}

void KnockDoorScreen::FindAudioSource() {
    if (audioSource) return;
    Engine::Log::Info("Reset audioSource in {0}", GetTypeName());
    audioSource = GetComponent<Engine::Media::AudioSource>();
}

void KnockDoorScreen::FindTapToOpen() {
    if (tapToOpen) return;
    Engine::Log::Info("Reset tapToOpen in {0}", GetTypeName());
    // Goes by the object's name, so it must stay the one KnockDoorPrefab gives the hint.
    tapToOpen = gameObject()->Find("TapHolder");
}

void KnockDoorScreen::FindEndVideoKnockDoor() {
    if (endVideoKnockDoor) return;
    Engine::Log::Info("Reset endVideoKnockDoor in {0}", GetTypeName());
    endVideoKnockDoor = GetComponentInChildren<PopupEndVideoKnockDoor>(true);
}

void KnockDoorScreen::FindKnockDoorLevelScreen() {
    if (knockDoorLevelScreen) return;
    Engine::Log::Info("Reset knockDoorLevelScreen in {0}", GetTypeName());
    // The leading :: picks the class; inside this class the bare name means the method
    // KnockDoorLevelScreen().
    knockDoorLevelScreen = GetComponentInChildren<::KnockDoorLevelScreen>(true);
}

void KnockDoorScreen::FindTextAddToCollection() {
    if (textAddToCollection) return;
    Engine::Log::Info("Reset textAddToCollection in {0}", GetTypeName());
    textAddToCollection = gameObject()->Find("TextAddToCollection");
}

// --- Life of the screen.

void KnockDoorScreen::Start() {
    UIBase::Start();
    if (knockDoorLevelScreen) knockDoorLevelScreen->Close();
    if (endVideoKnockDoor) endVideoKnockDoor->Close();
    if (!videoPlayer) return;
    Engine::Ref<Engine::Component> owner(this);
    endReached_ = videoPlayer->loopPointReached.Subscribe(
        owner, [this](Engine::Media::VideoPlayer& source) { CheckEndVideo(source); });
    error_ = videoPlayer->errorReceived.Subscribe(
        owner, [this](Engine::Media::VideoPlayer&, const std::string&) { OnVideoError(); });
}

void KnockDoorScreen::Update() { StopVideoToSecondInteract(); }

KnockDoorAsset* KnockDoorScreen::Asset() const {
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    return manager ? manager->GetAsset<KnockDoorAsset>() : nullptr;
}

bool KnockDoorScreen::IsReady() const { return videoPlayer && videoPlayer->isPrepared() && videoPlayer->isPaused(); }

void KnockDoorScreen::Open() {
    // Each opening is a showing of its own: an earlier opening that never finished (left while
    // its door was being prepared) is over, and the list or the end card left open by the last
    // visit does not come back.
    Showing().Cancel();
    Silence();
    // Cleared before SetDoor, which may set it again on the spot through LeaveForDownload.
    abandoned_ = false;
    if (knockDoorLevelScreen && knockDoorLevelScreen->isShowing) knockDoorLevelScreen->Close();
    if (endVideoKnockDoor && endVideoKnockDoor->isShowing) endVideoKnockDoor->Close();
    if (textAddToCollection) textAddToCollection->SetActive(false);
    SetDoor(nullptr);
    // The user is already on the way to the download page; going on would wait for a door that was
    // never set up.
    if (abandoned_) return;
    selectDoor_ = Showing().StartCoroutine(*this, SelectDoor([this] {
        // The user may have gone elsewhere while the door was being prepared.
        HUD* hud = HUD::Instance();
        if (hud && hud->current != this) {
            Silence();
            return;
        }
        // The base version by name: a plain Open() would come back to this method and draw another
        // door.
        UIBase::Open();
    }));
}

// Polls until the player is prepared and then paused, and runs action once. If the video fails,
// the waits do not end by themselves; Silence, reached through OnVideoError, stops them. action is
// taken by value because the caller's temporary is gone while the coroutine still waits.
Engine::IEnumerator KnockDoorScreen::SelectDoor(std::function<void()> action) {
    co_await Engine::WaitUntil([this] { return videoPlayer && videoPlayer->isPrepared(); });
    co_await Engine::WaitUntil([this] { return videoPlayer && videoPlayer->isPaused(); });
    if (action) action();
}

// --- The door and its video.

std::shared_ptr<KnockDoorData> KnockDoorScreen::DrawPlayableDoor() const {
    // Collects the playable doors first and draws among those, so each has the same chance; the
    // present door may come up again. Entries that are null, have Id -1 or fail IsPlayable are
    // passed over.
    KnockDoorAsset* asset = Asset();
    if (!asset) return nullptr;
    std::vector<std::shared_ptr<KnockDoorData>> playable;
    for (const auto& door : asset->dataList)
        if (door && door->Id != -1 && KnockDoorVideo::IsPlayable(*door)) playable.push_back(door);
    if (playable.empty()) return nullptr;
    return playable[Engine::Random::Range(0, static_cast<int>(playable.size()))];
}

void KnockDoorScreen::SetDoor(std::shared_ptr<KnockDoorData> knockDoorData) {
    doorData = knockDoorData ? std::move(knockDoorData) : DrawPlayableDoor();
    if (!doorData) {
        Engine::Log::Warning("No door can be played yet");
        LeaveForDownload();
        return;
    }
    SetFavoriteImage(doorData.get());
    SetupVideo();
}

void KnockDoorScreen::SetupVideo() {
    // Arms the second stop again, which a replay of the same door needs too.
    secondStopDone_ = false;
    if (!videoPlayer || !doorData) return;
    Engine::Media::VideoPlayer* player = videoPlayer.Get();
    if (doorData->VideoClip.IsSet()) {
        std::string file = ContentCatalogues::FileOf(doorData->VideoClip);
        player->SetSource(Engine::Media::VideoSource::VideoClip);
        // The same clip stays prepared, so a replay only seeks.
        if (!player->clip() || player->clip()->originalPath() != file)
            player->SetClip(std::make_shared<Engine::Media::VideoClip>(file));
    } else if (std::string path = KnockDoorVideo::DownloadedFile(*doorData); !path.empty()) {
        player->SetSource(Engine::Media::VideoSource::Url);
        player->SetUrl(path);
    } else {
        LeaveForDownload();
        return;
    }
    // Before the player is prepared this is where its preparation will start.
    player->SetFrame(doorData->FirstFrameToStop);
    // On an unprepared player this also starts the preparation, so the frame has to be set before
    // it.
    PauseVideo();
    StartFXAndSound();
}

void KnockDoorScreen::ShowTapHint(bool show) {
    // The old pulse goes first, so two never scale the hint at once.
    hintPulse_.Kill();
    if (!tapToOpen) return;
    tapToOpen->SetActive(show);
    UI::RectTransform* hint = UI::RectTransform::Of(tapToOpen.Get());
    if (!hint) return;
    // A killed pulse leaves the hint at whatever size it had. The new one scales to kHintPulse in
    // 0.6 s and back in 0.6 s, over and over until it is killed.
    hint->SetLocalScale({1, 1, 1});
    // The hand pulses only while it shows.
    if (show)
        hintPulse_ = Showing().Add(Tween::Scale(hint, kHintPulse, 0.6f)
                                       .SetEase(Tween::Ease::InOutQuad)
                                       .SetLoops(-1, Tween::LoopType::Yoyo)
                                       .SetLink(this));
}

void KnockDoorScreen::PlayVideo() {
    ShowTapHint(false);
    if (videoPlayer) videoPlayer->Play();
    isPlaying = true;
}

void KnockDoorScreen::PauseVideo() {
    if (videoPlayer) videoPlayer->Pause();
    isPlaying = false;
}

void KnockDoorScreen::StopVideoToSecondInteract() {
    if (!isShowing || !isPlaying || secondStopDone_ || !doorData || !videoPlayer) return;
    // A slow frame may skip the stop frame itself: at or past it counts.
    if (videoPlayer->frame() < doorData->SecondFrameToStop) return;
    // Set before play can resume: the next tap starts at or past the stop frame, and without the
    // flag Update would halt the video again at once. If the stop is frame 100 and updates see 98
    // and then 101, the video halts at the second.
    secondStopDone_ = true;
    videoPlayer->StepForward();
    PauseVideo();
    StartFXAndSound();
}

void KnockDoorScreen::CheckEndVideo(Engine::Media::VideoPlayer&) {
    // An end reported after Silence is ignored. isPlaying is left true when the card opens, so
    // ClickPlayVideo goes on refusing taps.
    if (!isPlaying || !endVideoKnockDoor) return;
    endVideoKnockDoor->Open();
}

// --- Knocking.

void KnockDoorScreen::StartFXAndSound() {
    StopKnocking();
    // The effect waits for the video and the screen by itself, while the sound below starts at
    // once.
    knockDoorCoroutine = Showing().StartCoroutine(*this, KnockDoorEffect());
    KnockDoorAsset* asset = Asset();
    if (!audioSource || !asset) return;
    audioSource->SetClip(ContentSound::Load(asset->KnockSound));
    audioSource->SetLoop(true);
    audioSource->Play();
}

// The waits pass one after another: video prepared, paused, screen shown, list closed. Only then
// do the hint and the first knock come, so no sparks or vibration start before the screen shows or
// under the list.
Engine::IEnumerator KnockDoorScreen::KnockDoorEffect() {
    co_await Engine::WaitUntil([this] { return videoPlayer && videoPlayer->isPrepared(); });
    co_await Engine::WaitUntil([this] { return videoPlayer && videoPlayer->isPaused(); });
    co_await Engine::WaitUntil([this] { return isShowing; });
    co_await Engine::WaitUntil([this] { return !knockDoorLevelScreen || !knockDoorLevelScreen->isShowing; });
    ShowTapHint(true);
    if (knockDoorFX) knockDoorFX->Play();
    vibrate::Vibrate(kKnockVibration);
    // Real time, so the rhythm holds even if game time is slowed or halted.
    co_await Engine::WaitForSecondsRealtime(kKnockEvery);
    while (true) {
        vibrate::Cancel();
        if (knockDoorFX) {
            knockDoorFX->Stop();
            knockDoorFX->Play();
        }
        vibrate::Vibrate(kKnockVibration);
        co_await Engine::WaitForSecondsRealtime(kKnockEvery);
    }
}

void KnockDoorScreen::StopKnocking() {
    // Leaves the hint, the sparks and the vibration alone: PlayVideo hides the hint and Silence
    // ends the other two.
    if (knockDoorCoroutine) StopCoroutine(knockDoorCoroutine);
    knockDoorCoroutine = {};
    if (audioSource) audioSource->Stop();
}

void KnockDoorScreen::Silence() {
    if (selectDoor_) StopCoroutine(selectDoor_);
    selectDoor_ = {};
    StopKnocking();
    vibrate::Cancel();
    if (knockDoorFX) knockDoorFX->Stop(true);
    if (videoPlayer) {
        // Pausing an unprepared player would start preparing it.
        if (videoPlayer->isPrepared()) videoPlayer->Pause();
        else videoPlayer->Stop();
    }
    isPlaying = false;
}

// --- Taps.

void KnockDoorScreen::ClickPlayVideo() {
    if (isPlaying || !IsReady()) return;
    StopKnocking();
    DoorAds::HideMrecs();
    PlayVideo();
}

void KnockDoorScreen::SetFavoriteImage(const KnockDoorData* data) {
    if (!imageFavorite) return;
    Nocturo::DataUser* user = User();
    imageFavorite->SetSprite(user && data && user->IsExistDoor(*data) ? heartOn : heartOff);
}

void KnockDoorScreen::ClickFavorite() {
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    if (!doorData) return;
    if (Nocturo::DataUser* user = User()) user->AddDoorToFavorite(*doorData);
    SetFavoriteImage(doorData.get());
    // While the notice is up a further tap starts no second timer, so the first still decides when
    // it goes.
    if (!textAddToCollection || textAddToCollection->activeSelf()) return;
    textAddToCollection->SetActive(true);
    Engine::Ref<Engine::GameObject> notice(textAddToCollection);
    noticeHide_ = Showing().Add(Tween::DelayedCall(
                                    kNoticeSeconds,
                                    [notice] {
                                        if (Engine::GameObject* go = notice.Get()) go->SetActive(false);
                                    },
                                    true)
                                    .SetLink(this));
}

void KnockDoorScreen::ReleaseRenderTexture() {
    // Drops the pixels but keeps the object, as the picture and the player go on pointing to it.
    if (renderTexture) renderTexture->Resize(0, 0);
}

void KnockDoorScreen::ClickListLevel() {
    // A second tap while the first waits for its ad does nothing.
    if (!Showing().Claim(kList)) return;
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    Silence();
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        Showing().Release(kList);
        DoorAds::ShowMrecBottom();
        noticeHide_.Kill();
        if (textAddToCollection) textAddToCollection->SetActive(false);
        KnockDoorItem::isClick = false;
        if (knockDoorLevelScreen) knockDoorLevelScreen->Open();
        if (endVideoKnockDoor) endVideoKnockDoor->Close();
        // The video is let go before its texture is emptied: a clip is taken off the player,
        // anything else is stopped.
        if (Engine::Media::VideoPlayer* player = videoPlayer.Get()) {
            if (player->source() == Engine::Media::VideoSource::VideoClip && player->clip()) player->SetClip(nullptr);
            else player->Stop();
        }
        ReleaseRenderTexture();
        // Once more, because the first call may have left the player prepared and paused, and a
        // tap taken before the callback could have started it again.
        Silence();
    }),
                                     "list", nullptr, false);
}

// --- Leaving.

void KnockDoorScreen::OnClickBack() {
    if (!Showing().Claim(kBackButton)) return;
    Silence();
    if (videoPlayer) videoPlayer->Stop();
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        DoorAds::ShowMrecBottom();
        PhysicalBack();
    }),
                                     "back", nullptr, false);
}

void KnockDoorScreen::PhysicalBack() {
    // Repeats the work of OnClickBack because this is also called directly, without its ad.
    Silence();
    if (videoPlayer) videoPlayer->Stop();
    UIBase::PhysicalBack();
}

void KnockDoorScreen::LeaveForDownload() {
    // Set first: Open reads it once SetDoor returns, and OnVideoError uses it to ignore errors
    // that come after leaving.
    abandoned_ = true;
    Silence();
    if (knockDoorLevelScreen && knockDoorLevelScreen->isShowing) knockDoorLevelScreen->Close();
    if (endVideoKnockDoor && endVideoKnockDoor->isShowing) endVideoKnockDoor->Close();
    PhysicalBack();
    if (HUD* hud = HUD::Instance()) hud->ShowDownloadWaiting();
}

void KnockDoorScreen::OnVideoError() {
    // Only a door this screen is preparing or showing: nothing to do once the user left.
    HUD* hud = HUD::Instance();
    // Not showing yet but current in the HUD means the door is still being prepared, so the error
    // counts. Not showing and not current, or with no HUD, means the user is elsewhere and it is
    // dropped.
    if (abandoned_ || !doorData || (!isShowing && (!hud || hud->current != this))) return;
    Engine::Log::Error("The video of the door {0} cannot be played", doorData->DoorName);
    LeaveForDownload();
}
