#pragma once
// The character-video player scene: the videos of the chosen theme play one after the other,
// each once; next and replay come after their interstitial, the control panel hides 3 s after
// a tap, locked videos are skipped in order and offered in the list for a rewarded ad, and the
// furthest position reached is kept across runs. Videos that do not ship are fetched from the
// content server into the data folder: the first one when the scene opens, the rest ahead of
// time while videos play, and the one about to play on demand with a progress bar.

#include <memory>
#include <string>
#include <vector>

#include "core/assets/VideoAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Animator.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "platform/media/VideoPlayer.h"
#include "ui/ButtonBase.h"
#include "videos/FileDownload.h"

class TutorialHandle;
class PanelHandle;
class PopupLevel;
class PopupReward;
class PopupFailed;

class VideoManger : public Engine::Component {
    ENGINE_TYPE("VideoManger")
public:
    static inline Engine::Ref<VideoManger> instance;
    static constexpr float kCoverSeconds = 0.25f;

    enum class IconType { Play, Pause };

    Engine::Ref<TutorialHandle> tutorialHandle;
    Engine::Ref<PanelHandle> panelHandle;
    Engine::Ref<ButtonBase> Left, Right;
    Engine::Ref<UI::Animator> LeftAnimator, RightAnimator;
    Engine::Ref<ButtonBase> btnPause, btnReplay;
    Engine::Ref<Engine::Media::VideoPlayer> videoPlayer;
    std::vector<std::shared_ptr<VideoData>> AlfabitClips;
    Engine::Ref<Engine::GameObject> popup;
    UI::Sprite playIcon, pauseIcon;
    Engine::Ref<UI::Image> pausePlayBtn;
    int NowPlay = 0;
    Engine::Ref<VideoAsset> videoAsset;
    bool isMute = false;
    UI::Sprite imgMute, imgUnMute;
    Engine::Ref<UI::Image> soundBtn;
    Engine::Ref<PopupLevel> popupLevel;
    Engine::Ref<PopupReward> popupReward;
    Engine::Ref<PopupFailed> popupFailed;
    Engine::Ref<UI::Text> failedText;
    // Where the back button goes.
    std::string backScene = "Game";

    // Downloads.
    std::string videoURL;
    int maxVideoDownload = 1;
    Engine::Ref<Engine::GameObject> progressPopup;
    Engine::Ref<UI::Image> progressBar;
    Engine::Coroutine downloadCoroutine, downloadFullCoroutine, downloadVideoCoroutine;

    // Controls.
    void Next();
    void Replay();
    void OnPausePlayClick();
    void OnSoundButtonClick();
    void OnVideoClick();
    void ShowListLevelPopup();
    void Main();
    void PopupHandle(bool value);
    void OnBtnAdsClick();
    // The left arrow: the video before.
    void Previous();
    // The failure card's button: fetch the current video again.
    void RetryDownload();

    // From the list.
    void OnUnlockVideo(int index);
    void PlayVideoLevel(int levelIndex);
    void ReplayVideo();

    // The playlist and its level key.
    void LoadVideoAsset(VideoAsset* videoLoad);
    std::shared_ptr<VideoData> EntryAt(int position) const;
    bool InPlaylist(int index) const;
    std::string LevelKey() const;

    // Downloads.
    void StartDownloadFullVideo(std::vector<std::shared_ptr<VideoData>> videoDatas);
    void StartRequestData(std::vector<std::shared_ptr<VideoData>> videoDatas);
    void StartDownLoadVideo(int index);
    // The download in progress of the video about to play (0 to 1), for tests and the bar.
    float DownloadProgress() const { return onDemandProgress_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayClip(int i);
    void OnPlayHandle(int i);
    void NextHandle();
    void OnVideoFinished();
    void OnVideoPrepare();
    void ArrowAnimHandle();
    void ResetAnimArrow();
    void SetButtonPlayPauseIcon(IconType type);
    void DisableButton(bool value);
    void PauseVideo();
    void PlayFile(const std::string& path);
    void ShowFailed(const std::string& text);
    static void SetInteractable(const Engine::Ref<ButtonBase>& button, bool on);

    Engine::IEnumerator DowloadFullVideo(std::vector<std::shared_ptr<VideoData>> videoDatas);
    Engine::IEnumerator RequestVideoData(std::vector<std::shared_ptr<VideoData>> videoDatas);
    Engine::IEnumerator DownLoadVideo(int index);
    Engine::IEnumerator IEHideCover();

    Engine::Connection finished_, prepared_;
    Engine::Coroutine coverCoroutine_;
    int skipsInARow_ = 0;
    float onDemandProgress_ = 0;
};
