#pragma once
// Plays a video clip or a file path / URL into a texture. Preparing opens and decodes on a
// worker thread; completion, errors and the loop point are raised on the main thread from
// Update. Seeking is frame-accurate: after a seek to frame N the player reports and shows
// frame N. Time runs on the frame loop's clock (real time, not scaled by the time scale).

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Texture.h"
#include "platform/media/AudioClip.h"
#include "platform/media/VideoClip.h"

namespace Engine::Media {

class AudioMixer;
struct MixerChannel;
class VideoDecodeWorker;
struct VideoPrepareResult;

enum class VideoSource { VideoClip, Url };

class VideoPlayer : public Component {
    ENGINE_TYPE("VideoPlayer")
public:
    VideoPlayer();
    ~VideoPlayer() override;

    VideoSource source() const { return source_; }
    void SetSource(VideoSource source);
    const VideoClipPtr& clip() const { return clip_; }
    // Changing the clip or the URL drops the preparation.
    void SetClip(VideoClipPtr clip);
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);

    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Play, Pause and StepForward prepare first when needed.
    void Play();
    void Pause();
    // Back to the start, not playing; the preparation is kept.
    void Stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Shows the next frame and pauses.
    void StepForward();

    // The frame shown (-1 before the first one).
    long long frame() const { return frame_; }
    void SetFrame(long long frame);
    long long frameCount() const;
    double frameRate() const;
    double time() const { return time_; }
    void SetTime(double seconds);
    double length() const;
    int width() const;
    int height() const;

    bool isLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // When false the player shows every frame, even when the frame loop runs slower than the
    // video (its time then follows the frames shown).
    bool skipOnDrop() const { return skipOnDrop_; }
    void SetSkipOnDrop(bool skip) { skipOnDrop_ = skip; }

    // The video's sound through the mixer; disabled output is silent but keeps its place.
    bool audioOutputEnabled() const { return audioEnabled_; }
    void SetAudioOutputEnabled(bool enabled);
    bool hasAudio() const { return audio_ != nullptr; }

    // Where frames go. When none is set the player makes one when it is prepared. The
    // texture holds frames at the video's size, or smaller: once the renderer has drawn the
    // texture smaller than the video, frames are made at the size it is drawn at. A texture
    // that someone released (emptied) is filled again; with a null target the video plays on
    // without showing.
    const TexturePtr& targetTexture() const { return texture_; }
    void SetTargetTexture(TexturePtr texture);

    Event<VideoPlayer&> prepareCompleted{"VideoPlayer.prepareCompleted"};
    Event<VideoPlayer&> loopPointReached{"VideoPlayer.loopPointReached"};
    Event<VideoPlayer&, const std::string&> errorReceived{"VideoPlayer.errorReceived"};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    void Unprepare();
    void FinishPrepare(const VideoPrepareResult& result);
    // Brings the time up to the clock; used by Update and by calls that change the state.
    void Advance();
    void SeekTo(long long frame, double time);
    void ShowWanted();
    // Asks the worker for frames at the size the texture is shown at, when that changed.
    void FollowShownSize();
    void SyncAudio();
    double NowOnClock() const;
    bool Deterministic() const;

    VideoSource source_ = VideoSource::VideoClip;
    VideoClipPtr clip_;
    std::string url_;
    TexturePtr texture_;

    std::unique_ptr<VideoDecodeWorker> worker_;
    bool preparing_ = false;
    bool prepared_ = false;
    VideoInfo info_;
    State state_ = State::Stopped;
    State stateAfterPrepare_ = State::Stopped;
    long long pendingFrame_ = -1;
    double time_ = 0;
    long long frame_ = -1;
    long long shown_ = -1;  // the frame in the texture
    int shownWidth_ = 0;    // and its size
    int shownHeight_ = 0;
    int outWidth_ = 0;  // the size asked of the worker (0 x 0: the video's own)
    int outHeight_ = 0;
    long long decodeFrom_ = 0;  // where the worker's decoding last started
    double lastClock_ = 0;
    bool looping_ = false;
    bool playOnAwake_ = false;
    bool skipOnDrop_ = true;

    AudioClipPtr audio_;
    bool audioEnabled_ = true;
    std::shared_ptr<AudioMixer> mixer_;
    std::shared_ptr<MixerChannel> channel_;
};

}  // namespace Engine::Media
