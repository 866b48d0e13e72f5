#pragma once
// Plays the calling character's clip as the other party's video: it picks one of the clips
// shipped with the app, or one whose download finished (its local path is stored in the
// settings store under the clip's key), prepares it while the phone rings and plays it from
// the start once the call is answered. The first manager made is `instance`.

#include <vector>

#include "core/assets/ContentRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/media/VideoPlayer.h"

class VideoManager : public Engine::Component {
    ENGINE_TYPE("VideoManager")
public:
    static inline Engine::Ref<VideoManager> instance;

    Engine::Ref<Engine::Media::VideoPlayer> m_VideoPlayer;
    // The shipped clips of the character being called.
    std::vector<ContentRef> m_VideoClip;
    // The end of the clip ends the call.
    bool m_AutoPlay = true;
    Engine::Ref<Engine::GameObject> loading;
    // Playback was force-stopped; playing waits until the next clip has been prepared.
    bool forceStop = false;

    // Chooses and prepares a clip of character id; false when it has none that can play yet.
    bool ChangeVideoSceneCall(int id);
    // Whether ChangeVideoSceneCall is sure to find a clip of character id: it has shipped clips,
    // or all of its downloads are finished. Nothing is chosen, opened or decoded.
    bool HasVideoFor(int id) const;
    // Waits while force-stopped, then plays the prepared clip from its start.
    // Plays the prepared clip from its start once its preparation is done.
    Engine::Coroutine PlayVideo();
    void StartPlayVideo();
    void OnClick_PlayPause();
    void LoadingActive();
    void ForceStop();
    // Frees the picture and the clip; a downloaded file stays prepared but stopped.
    void ReleaseVideo();
    void Restart();
    bool Isplaying() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator IEPlayVideo();
    void OnPrepared();
    void OnEndReached();

    Engine::Coroutine playing_;
    Engine::ScopedConnection prepared_;
    Engine::ScopedConnection endReached_;
};
