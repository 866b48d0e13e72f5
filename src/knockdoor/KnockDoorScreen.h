#pragma once
// The knock-door game: a door video held at its first stop frame while the door knocks (a
// looping knock on the screen's own audio source, a burst of particles and a 50 ms vibration
// every half second, and the tap hint). A tap plays the video on to the second stop, where
// the knocking starts again; a second tap plays it to its end, which opens the end popup. The
// heart marks the door as a favourite; the list button opens the door list.
//
// The screen shows itself only once the first frame is ready; each opening is a showing of its
// own, whose work its close cuts. Leaving it (back key, back button, the list) silences it at
// once: player, knocking, knock sound and vibration.

#include <functional>
#include <memory>

#include "core/assets/KnockDoorData.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/Sprite.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/tween/Handle.h"
#include "ui/UIBase.h"

class KnockDoorAsset;
class KnockDoorLevelScreen;
class PopupEndVideoKnockDoor;

class KnockDoorScreen : public UIBase {
    ENGINE_TYPE("KnockDoorScreen")
public:
    static constexpr float kKnockEvery = 0.5f;
    static constexpr long kKnockVibration = 50;
    static constexpr float kNoticeSeconds = 3;
    static constexpr float kHintPulse = 1.08f;

    Engine::Ref<Engine::Media::VideoPlayer> videoPlayer;
    Engine::Ref<Engine::Media::AudioSource> audioSource;
    bool isPlaying = false;
    Engine::Ref<UI::ParticleSystem> knockDoorFX;
    Engine::Ref<Engine::GameObject> tapToOpen;
    Engine::Ref<Engine::GameObject> textAddToCollection;
    Engine::Ref<PopupEndVideoKnockDoor> endVideoKnockDoor;
    Engine::Ref<::KnockDoorLevelScreen> knockDoorLevelScreen;
    std::shared_ptr<KnockDoorData> doorData;
    Engine::TexturePtr renderTexture;
    UI::Sprite heartOn;
    UI::Sprite heartOff;
    Engine::Ref<UI::Image> imageFavorite;
    Engine::Coroutine knockDoorCoroutine;

    Engine::Media::VideoPlayer* VideoPlayer() const { return videoPlayer.Get(); }
    Engine::GameObject* TextAddToCollection() const { return textAddToCollection.Get(); }
    ::KnockDoorLevelScreen* KnockDoorLevelScreen() const;
    const std::shared_ptr<KnockDoorData>& DoorData() const { return doorData; }
    const Engine::TexturePtr& RenderTexture() const { return renderTexture; }

    void Open() override;
    // The back key: silences the screen, then the standard way home.
    void PhysicalBack() override;

    virtual void CheckEndVideo(Engine::Media::VideoPlayer& source);
    // Shows door, or a door drawn at random among the playable ones when given none.
    virtual void SetDoor(std::shared_ptr<KnockDoorData> knockDoorData);
    virtual void SetupVideo();
    virtual void PlayVideo();
    virtual void PauseVideo();
    // Every frame: the second stop, reached when the player is at or past its frame.
    virtual void StopVideoToSecondInteract();
    virtual void StartFXAndSound();
    virtual void SetFavoriteImage(const KnockDoorData* data);
    virtual void ClickPlayVideo();
    virtual void ClickListLevel();
    virtual void ReleaseRenderTexture();
    virtual void ClickFavorite();
    // The on-screen back button.
    void OnClickBack();

    // Whether the player holds its door's frame, ready to knock.
    bool IsReady() const;
    // The current door is not on disk or its video broke: silence, home and the notice.
    void LeaveForDownload();

protected:
    void LoadComponents() override;
    void Start() override;
    void Update() override;

private:
    Engine::IEnumerator SelectDoor(std::function<void()> action);
    Engine::IEnumerator KnockDoorEffect();
    KnockDoorAsset* Asset() const;
    std::shared_ptr<KnockDoorData> DrawPlayableDoor() const;
    void StopKnocking();
    void ShowTapHint(bool show);
    // Stops the player, the knocking, the knock sound and the vibration, and ends the pending
    // opening: nothing of this screen goes on once the user leaves.
    void Silence();
    void OnVideoError();

    void FindVideoPlayer();
    void FindKnockDoorFX();
    void FindAudioSource();
    void FindTapToOpen();
    void FindEndVideoKnockDoor();
    void FindKnockDoorLevelScreen();
    void FindTextAddToCollection();

    Engine::Coroutine selectDoor_;
    Tween::Handle noticeHide_;
    Tween::Handle hintPulse_;
    Engine::ScopedConnection prepared_;
    Engine::ScopedConnection endReached_;
    Engine::ScopedConnection error_;
    // The second stop has been passed in this play of the door.
    bool secondStopDone_ = false;
    // What the back button and the list button claim in the showing while they wait for
    // their ads: a second tap does nothing.
    static constexpr const char* kBackButton = "back button";
    static constexpr const char* kList = "list";
    // The door could not be shown and the screen went home.
    bool abandoned_ = false;
};
