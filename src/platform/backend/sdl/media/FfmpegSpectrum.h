#pragma once
// Magnitude spectrum of a real signal through libavutil's FFT (av_tx).

#include <vector>

#include "platform/media/IMediaCodecs.h"

struct AVTXContext;

namespace Engine::Media {

class FfmpegSpectrum : public ISpectrumTransform {
public:
    explicit FfmpegSpectrum(int size);
    ~FfmpegSpectrum() override;
    bool valid() const { return context_ != nullptr; }
    int size() const override { return size_; }
    void Magnitudes(const float* input, float* output) override;

private:
    int size_;
    AVTXContext* context_ = nullptr;
    void (*transform_)(AVTXContext*, void*, void*, ptrdiff_t) = nullptr;
    std::vector<float> in_;   // complex pairs, with room to align them
    std::vector<float> out_;  // complex pairs
};

}  // namespace Engine::Media
