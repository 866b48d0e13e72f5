/*
 * Plays a video by keeping a wanted position, time_ and frame_, and bringing the texture and the
 * sound in line with it. Prepare starts a decode worker, Update polls it until FinishPrepare takes
 * over the result, and from then on each Update moves the position by the clock in Advance and
 * fetches the matching frame in ShowWanted. Calls made before preparation ends are remembered in
 * stateAfterPrepare_ and pendingFrame_. Jumps go through SeekTo, which chooses between a decoder
 * seek and decoding on.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/MediaContext.h"
#include "platform/media/VideoDecodeWorker.h"

namespace Engine::Media {

namespace {
// A seek this many frames ahead of what is decoded or less just decodes on instead.
constexpr long long kForwardDecodeLimit = 45;
}  // namespace

VideoPlayer::VideoPlayer() = default;

// mixer_ is held as a shared pointer, so the channel can be removed even if the media context has
// let go of the mixer.
VideoPlayer::~VideoPlayer() {
    worker_.reset();
    if (mixer_ && channel_) mixer_->RemoveChannel(channel_);
}

void VideoPlayer::SetSource(VideoSource source) {
    if (source == source_) return;
    source_ = source;
    Unprepare();
}

void VideoPlayer::SetClip(VideoClipPtr clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (source_ == VideoSource::VideoClip) Unprepare();
}

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    url_ = std::move(url);
    if (source_ == VideoSource::Url) Unprepare();
}

void VideoPlayer::SetTargetTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    shown_ = -1;
    if (prepared_ && texture_ && (texture_->width() <= 0 || texture_->height() <= 0))
        texture_->Resize(info_.width, info_.height);
    // The frame on show has already left the worker's queue, so a new target can only get it by
    // decoding it again.
    if (prepared_ && worker_ && frame_ >= 0) {
        worker_->Seek(frame_);
        decodeFrom_ = frame_;
        ShowWanted();
    }
}

void VideoPlayer::SetAudioOutputEnabled(bool enabled) {
    audioEnabled_ = enabled;
    if (channel_) {
        std::lock_guard lock(mixer_->mutex());
        channel_->mute = !enabled;
    }
}

long long VideoPlayer::frameCount() const {
    if (prepared_) return info_.frameCount;
    return clip_ && source_ == VideoSource::VideoClip ? clip_->frameCount() : 0;
}

double VideoPlayer::frameRate() const {
    if (prepared_) return info_.frameRate;
    return clip_ && source_ == VideoSource::VideoClip ? clip_->frameRate() : 0;
}

double VideoPlayer::length() const {
    double fps = frameRate();
    return fps > 0 ? static_cast<double>(frameCount()) / fps : 0.0;
}

int VideoPlayer::width() const { return prepared_ ? info_.width : clip_ ? clip_->width() : 0; }
int VideoPlayer::height() const { return prepared_ ? info_.height : clip_ ? clip_->height() : 0; }

// Without a runtime the reading stays 0, so Advance sees no time pass.
double VideoPlayer::NowOnClock() const { return Runtime::HasCurrent() ? Runtime::Current().clock().Now() : 0.0; }

// In this mode the player waits for the worker both when opening and when taking a frame, so what
// is shown does not depend on how fast decoding runs.
bool VideoPlayer::Deterministic() const {
    return MediaContext::HasCurrent() && MediaContext::Current().deterministic();
}

// Returns to the unprepared state, dropping a remembered Play or seek too. The mixer channel stays
// for the next video, but its voice is cleared under the lock so that it lets go of the old clip.
void VideoPlayer::Unprepare() {
    worker_.reset();
    preparing_ = prepared_ = false;
    state_ = stateAfterPrepare_ = State::Stopped;
    pendingFrame_ = -1;
    time_ = 0;
    frame_ = shown_ = -1;
    shownWidth_ = shownHeight_ = outWidth_ = outHeight_ = 0;
    decodeFrom_ = 0;
    info_ = {};
    audio_.reset();
    if (channel_) {
        std::lock_guard lock(mixer_->mutex());
        channel_->main = MixerVoice{};
    }
}

// Failures found here are raised before the call returns. Those met while opening the file come
// later, from FinishPrepare.
void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    const std::string path = source_ == VideoSource::VideoClip ? (clip_ ? clip_->originalPath() : std::string()) : url_;
    auto fail = [&](const std::string& why) {
        Log::Error("VideoPlayer {0}: {1}", name(), why);
        errorReceived.Raise(*this, why);
    };
    if (path.empty()) return fail("nothing to play");
    if (!MediaContext::HasCurrent()) return fail("no media codecs are installed");
    auto decoder = MediaContext::Current().codecs().CreateVideoDecoder();
    if (!decoder) return fail("no video decoder");
    worker_ = std::make_unique<VideoDecodeWorker>(std::move(decoder), path, true);
    preparing_ = true;
}

void VideoPlayer::FinishPrepare(const VideoPrepareResult& result) {
    preparing_ = false;
    if (!result.ok || result.info.frameRate <= 0 || result.info.frameCount <= 0) {
        worker_.reset();
        std::string why = result.ok ? "the video has no frames" : result.error;
        Log::Error("VideoPlayer {0} cannot prepare: {1}", name(), why);
        errorReceived.Raise(*this, why);
        return;
    }
    prepared_ = true;
    info_ = result.info;
    audio_ = result.audio;
    if (!texture_) {
        texture_ = std::make_shared<Texture>();
        texture_->SetName("VideoPlayer " + name());
    }
    if (texture_->width() <= 0 || texture_->height() <= 0) texture_->Resize(info_.width, info_.height);
    long long start = std::clamp<long long>(pendingFrame_ >= 0 ? pendingFrame_ : 0, 0, info_.frameCount - 1);
    pendingFrame_ = -1;
    // A fresh worker already decodes from frame 0, so only another start needs a seek.
    if (start != 0) worker_->Seek(start);
    decodeFrom_ = start;
    frame_ = start;
    time_ = start / info_.frameRate;
    shown_ = -1;
    state_ = stateAfterPrepare_;
    lastClock_ = NowOnClock();
    SyncAudio();
    ShowWanted();
    // Raised last, so that handlers find the state, position and sound already set.
    prepareCompleted.Raise(*this);
}

void VideoPlayer::Play() {
    if (!prepared_) {
        stateAfterPrepare_ = State::Playing;
        Prepare();
        return;
    }
    Advance();
    if (state_ == State::Playing) return;
    // A video that ran to its end rests at its full length, so Play starts it over.
    if (time_ >= length() - 1e-9) SeekTo(0, 0.0);
    state_ = State::Playing;
    lastClock_ = NowOnClock();
    SyncAudio();
}

void VideoPlayer::Pause() {
    if (!prepared_) {
        stateAfterPrepare_ = State::Paused;
        Prepare();
        return;
    }
    Advance();
    state_ = State::Paused;
    SyncAudio();
}

void VideoPlayer::Stop() {
    if (!prepared_) {
        stateAfterPrepare_ = State::Stopped;
        pendingFrame_ = -1;
        return;
    }
    // Set before SeekTo, whose SyncAudio call then stops the voice as well.
    state_ = State::Stopped;
    SeekTo(0, 0.0);
}

void VideoPlayer::StepForward() {
    if (!prepared_) {
        stateAfterPrepare_ = State::Paused;
        // Steps add up while preparing: from -1 the first one asks for frame 1, the second for
        // frame 2.
        pendingFrame_ = std::max<long long>(pendingFrame_, 0) + 1;
        Prepare();
        return;
    }
    Advance();
    state_ = State::Paused;
    long long next = std::min(frame_ + 1, info_.frameCount - 1);
    SeekTo(next, next / info_.frameRate);
}

void VideoPlayer::SetFrame(long long frame) {
    if (!prepared_) {
        pendingFrame_ = std::max<long long>(frame, 0);
        return;
    }
    frame = std::clamp<long long>(frame, 0, info_.frameCount - 1);
    SeekTo(frame, frame / info_.frameRate);
}

void VideoPlayer::SetTime(double seconds) {
    if (!prepared_) {
        double fps = frameRate();
        pendingFrame_ = fps > 0 ? static_cast<long long>(std::floor(std::max(seconds, 0.0) * fps + 1e-9)) : 0;
        return;
    }
    seconds = std::clamp(seconds, 0.0, length());
    // The small addition keeps a product that falls just under a whole number from losing a frame:
    // 0.29 s at 100 fps can come out as 28.999999999999996 and must give 29. At the full length
    // the result equals the frame count, hence the limit to the last frame.
    long long frame =
        std::min(static_cast<long long>(std::floor(seconds * info_.frameRate + 1e-9)), info_.frameCount - 1);
    SeekTo(frame, seconds);
}

void VideoPlayer::SeekTo(long long frame, double seconds) {
    // Frames after the one shown are still coming from the worker in order; only a jump
    // back or far ahead needs the decoder to seek.
    long long decodedUpTo = std::max(shown_, decodeFrom_ - 1);
    // With frame 10 shown and decoding begun at 0, frame 55 is 45 ahead and is decoded up to,
    // while 56 seeks. After a seek to 200 that has shown nothing yet, the count starts at 199, so
    // 244 still decodes on.
    bool decodeOn = frame >= decodeFrom_ && frame > shown_ && frame - decodedUpTo <= kForwardDecodeLimit;
    if (!decodeOn) {
        worker_->Seek(frame);
        decodeFrom_ = frame;
    }
    frame_ = frame;
    time_ = seconds;
    lastClock_ = NowOnClock();
    SyncAudio();
    ShowWanted();
}

void VideoPlayer::Advance() {
    const double now = NowOnClock();
    const double dt = now - lastClock_;
    // Updated even when not playing, so that time spent paused is not added on resuming.
    lastClock_ = now;
    if (!prepared_ || state_ != State::Playing || dt <= 0) return;
    const double fps = info_.frameRate;
    const long long count = info_.frameCount;
    time_ += dt;
    long long due = static_cast<long long>(std::floor(time_ * fps + 1e-9));
    // With 30 fps, frame 10 on show and time_ at 0.5 s, frame 15 is due; without skipping it
    // becomes 11 and time_ drops back to 11/30 s.
    if (!skipOnDrop_ && due > frame_ + 1 && frame_ + 1 < count) {
        due = frame_ + 1;
        time_ = due / fps;
    }
    if (due < count) {
        if (due > frame_) frame_ = due;
        return;
    }
    // The end: once per pass, after the state is what handlers should see.
    const double len = count / fps;
    if (looping_) {
        // The overshoot carries into the next pass: 10.02 s of a 10 s video goes on at 0.02 s. A
        // gap spanning several passes still raises the event once.
        time_ = std::fmod(time_, len);
        long long frame = std::min(static_cast<long long>(std::floor(time_ * fps + 1e-9)), count - 1);
        worker_->Seek(frame);
        decodeFrom_ = frame;
        frame_ = frame;
        SyncAudio();
    } else {
        time_ = len;
        frame_ = count - 1;
        state_ = State::Paused;
        SyncAudio();
    }
    ShowWanted();
    loopPointReached.Raise(*this);
}

void VideoPlayer::FollowShownSize() {
    // For a 1920 x 1080 video, a texture drawn at 960 x 540 gets frames of that size, but one
    // drawn at 1920 x 800 gets the video's own, since one side is not smaller.
    int width = texture_->shownWidth(), height = texture_->shownHeight();
    // Never larger than the video: the renderer scales up better than a conversion would.
    if (width <= 0 || height <= 0 || width >= info_.width || height >= info_.height) width = height = 0;
    if (width == outWidth_ && height == outHeight_) return;
    outWidth_ = width;
    outHeight_ = height;
    worker_->SetOutputSize(width, height);
}

void VideoPlayer::ShowWanted() {
    if (!worker_ || !prepared_ || frame_ < 0 || !texture_) return;
    FollowShownSize();
    // A target that was released (emptied) or resized elsewhere no longer holds the frame on
    // show, which has left the worker's queue: decode it again.
    if (shown_ >= 0 && (texture_->width() != shownWidth_ || texture_->height() != shownHeight_)) {
        shown_ = -1;
        worker_->Seek(frame_);
        decodeFrom_ = frame_;
    }
    if (texture_->width() <= 0 || texture_->height() <= 0) texture_->Resize(info_.width, info_.height);
    if (shown_ == frame_) return;
    VideoFrame frame;
    // Without waiting, this may give a frame older than frame_; shown_ then stays behind and the
    // next Update tries again.
    if (!worker_->TakeFrame(frame_, Deterministic(), frame)) return;
    const size_t bytes = static_cast<size_t>(frame.width) * frame.height * 4;
    if (bytes > 0 && frame.rgba.size() == bytes) {
        if (texture_->width() != frame.width || texture_->height() != frame.height)
            texture_->Resize(frame.width, frame.height);
        // The swap puts the texture's former pixels into frame.rgba, and Recycle below hands them
        // to the worker as a buffer for a later frame.
        texture_->MutablePixels().swap(frame.rgba);
        if (frame.opaque) texture_->MarkOpaque();
        shown_ = frame.index;
        shownWidth_ = frame.width;
        shownHeight_ = frame.height;
    }
    worker_->Recycle(std::move(frame.rgba));
}

// Called after each jump or change of state, since the voice otherwise runs on by itself between
// calls. The channel is made on first need, so a silent video never adds one.
void VideoPlayer::SyncAudio() {
    if (!audio_) return;
    if (!channel_) {
        if (!MediaContext::HasCurrent()) return;
        mixer_ = MediaContext::Current().sharedMixer();
        channel_ = mixer_->AddChannel();
    }
    std::lock_guard lock(mixer_->mutex());
    MixerVoice& voice = channel_->main;
    voice.clip = audio_;
    // The player wraps the position itself and sets the voice's time again at each loop.
    voice.loop = false;
    mixer_->SetVoiceTime(voice, time_);
    // A paused voice counts as playing too, so it keeps its clip and place; only Stopped turns it
    // off.
    voice.playing = state_ != State::Stopped;
    voice.paused = state_ != State::Playing;
    channel_->mute = !audioEnabled_;
}

void VideoPlayer::OnEnable() {
    lastClock_ = NowOnClock();
    if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() {
    if (state_ == State::Playing) Pause();
}

void VideoPlayer::Update() {
    if (preparing_) {
        VideoDecodeWorker::OpenResult result;
        if (worker_->PollOpened(Deterministic(), result)) FinishPrepare(result);
    }
    // Checked after FinishPrepare, which may have failed, or whose handlers may have changed the
    // source.
    if (!prepared_) return;
    Advance();
    ShowWanted();
}

}  // namespace Engine::Media
