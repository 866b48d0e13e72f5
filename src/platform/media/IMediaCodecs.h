#pragma once
// What the media components need from a codec library: decoding sound files and videos,
// the Fourier transform behind spectrum data, and the MP4 writer of the screen recorder.
// The backend implements it with FFmpeg; the choice is made once at start-up.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioClip.h"

namespace Engine::Media {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;
    long long frameCount = 0;
    double length = 0;  // seconds
    bool hasAudio = false;
};

// One decoded picture, RGBA rows top to bottom, at the size the decoder was asked for.
struct VideoFrame {
    long long index = -1;
    int width = 0;
    int height = 0;
    bool opaque = false;  // the video has no alpha: every pixel's alpha is 255
    std::vector<uint8_t> rgba;
};

// Decodes one video file. Used from one thread at a time (the player's worker).
class IVideoDecoder {
public:
    virtual ~IVideoDecoder() = default;
    // Opens a file path or URL; false with a reason when it is not a playable video.
    virtual bool Open(const std::string& url, std::string* error) = 0;
    virtual const VideoInfo& info() const = 0;
    // Makes the next DecodeFrame return frame `index` exactly: seeks to the key frame at or
    // before it and drops the frames in between.
    virtual bool SeekToFrame(long long index) = 0;
    // The next frame in display order into out (its buffer is reused); false at the end.
    virtual bool DecodeFrame(VideoFrame& out) = 0;
    // The size of the frames decoded from now on (the picture scaled to it); 0 x 0 is the
    // video's own size. A decoder that cannot scale keeps its own size.
    virtual void SetOutputSize(int width, int height) = 0;
    // The whole first audio track as a clip, or null when there is none.
    virtual AudioClipPtr DecodeAudioTrack() = 0;
};

// Magnitudes of the discrete Fourier transform of a real signal of a fixed size.
class ISpectrumTransform {
public:
    virtual ~ISpectrumTransform() = default;
    virtual int size() const = 0;
    // input: size() values; output: size() / 2 magnitudes |X[k]|.
    virtual void Magnitudes(const float* input, float* output) = 0;
};

struct RecorderSettings {
    int width = 0;
    int height = 0;
    int frameRate = 30;
    int sampleRate = 0;    // 0: no audio track
    int channelCount = 0;  // 0: no audio track
    int videoBitRate = 10'000'000;
    float keyframeInterval = 2.0f;  // seconds
    int audioBitRate = 96'000;
    int threads = 0;   // encoder threads, 0 = as many as useful
    std::string path;  // the MP4 file to write
};

// Writes an MP4 file from RGBA frames and interleaved float samples with timestamps in
// nanoseconds. Safe to call from any thread; encoding runs on a thread of its own.
class IMediaRecorder {
public:
    virtual ~IMediaRecorder() = default;
    virtual const RecorderSettings& settings() const = 0;
    // rgba is width * height * 4 bytes of the recorder's size.
    virtual void CommitFrame(const uint8_t* rgba, int width, int height, long long timestampNs) = 0;
    virtual void CommitSamples(const float* interleaved, int frames, long long timestampNs) = 0;
    // Flushes and closes the file; the future yields its path (empty when writing failed).
    virtual std::shared_future<std::string> FinishWriting() = 0;
};

class IMediaCodecs {
public:
    virtual ~IMediaCodecs() = default;
    virtual AudioClipPtr DecodeAudioFile(const std::string& path, std::string* error) = 0;
    virtual std::unique_ptr<IVideoDecoder> CreateVideoDecoder() = 0;
    virtual std::unique_ptr<ISpectrumTransform> CreateSpectrumTransform(int size) = 0;
    virtual std::unique_ptr<IMediaRecorder> CreateRecorder(const RecorderSettings& settings, std::string* error) = 0;
};

}  // namespace Engine::Media
