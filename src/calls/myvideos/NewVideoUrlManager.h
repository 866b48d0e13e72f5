#pragma once
// The small player of the saved-video preview: it prepares the file, shows a loading
// indicator until it can play, a play / pause button, the position bar and the bar the user
// drags to move in the video. A file prepared once plays again without a new preparation;
// a missing or broken file shows an error in place of the indicator.

#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "platform/media/VideoPlayer.h"
#include "ui/ButtonBase.h"

class NewVideoUrlManager : public Engine::Component {
    ENGINE_TYPE("NewVideoUrlManager")
public:
    Engine::Ref<Engine::Media::VideoPlayer> videoPlayer;
    std::string Url;
    Engine::Ref<Engine::GameObject> loading;
    // Says why the video cannot play; hidden while it can.
    Engine::Ref<UI::Text> errorText;
    Engine::Ref<ButtonBase> playButton;
    Engine::Ref<UI::Slider> m_CurrentTimerSlider;
    Engine::Ref<UI::Slider> m_InteractiveSlider;
    Engine::Ref<UI::Image> m_PlayPause_IMG;
    UI::Sprite m_PlaySprite;
    UI::Sprite m_PauseSprite;
    // Files whose preparation finished, by path.
    std::map<std::string, bool> m_VideoClipsDictionary;
    bool m_LoadOnAwake = true;

    void LoadVideo();
    void Play();
    void Pause();
    void PlayVideo();
    void OnClick_PlayPause();
    // Seeks to the dragged bar's position and plays from there.
    void ScrubBarHeadMove();
    void MovePlayHead();
    void ForceStopVideo();
    void PlayingSpriteActive(bool playing);
    // Drops a deleted file from the cache (and from the player when it holds it).
    void Forget(const std::string& url);
    // How many preparations the player was asked for (a cached file asks for none).
    int preparations() const { return preparations_; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnPrepared();
    void OnEnd();
    // The bar moves under the finger: the video pauses and the position bar follows.
    void FollowScrub();
    void ShowError(const std::string& message);
    void SetReady(bool ready);

    bool hooked_ = false;
    bool scrubbing_ = false;
    int preparations_ = 0;
    Engine::ScopedConnection prepared_;
    Engine::ScopedConnection ended_;
    Engine::ScopedConnection failed_;
};
