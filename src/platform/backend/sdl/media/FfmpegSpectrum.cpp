#include "platform/backend/sdl/media/FfmpegSpectrum.h"

#include <cmath>

extern "C" {
#include <libavutil/tx.h>
}

namespace Engine::Media {

FfmpegSpectrum::FfmpegSpectrum(int size) : size_(size), in_(static_cast<size_t>(size) * 2), out_(static_cast<size_t>(size) * 2) {
    float scale = 1.0f;
    av_tx_fn fn = nullptr;
    if (size <= 0 || av_tx_init(&context_, &fn, AV_TX_FLOAT_FFT, 0, size, &scale, 0) < 0) {
        context_ = nullptr;
        return;
    }
    transform_ = fn;
}

FfmpegSpectrum::~FfmpegSpectrum() { av_tx_uninit(&context_); }

void FfmpegSpectrum::Magnitudes(const float* input, float* output) {
    for (int i = 0; i < size_; ++i) {
        in_[2 * i] = input[i];
        in_[2 * i + 1] = 0.0f;
    }
    transform_(context_, out_.data(), in_.data(), sizeof(AVComplexFloat));
    for (int k = 0; k < size_ / 2; ++k) output[k] = std::hypot(out_[2 * k], out_[2 * k + 1]);
}

}  // namespace Engine::Media
