#include "platform/backend/sdl/media/FfmpegSpectrum.h"

#include <cmath>
#include <cstdint>

extern "C" {
#include <libavutil/tx.h>
}

namespace Engine::Media {
namespace {

// The transform's vector code loads whole registers from aligned addresses, which a vector's
// own storage does not promise: the buffers hold room to start on a 64-byte boundary.
constexpr size_t kAlignFloats = 16;
float* Aligned(std::vector<float>& v) {
    auto at = reinterpret_cast<std::uintptr_t>(v.data());
    return reinterpret_cast<float*>((at + 63) & ~std::uintptr_t(63));
}

}  // namespace

FfmpegSpectrum::FfmpegSpectrum(int size)
    : size_(size),
      in_(static_cast<size_t>(size > 0 ? size : 0) * 2 + kAlignFloats),
      out_(static_cast<size_t>(size > 0 ? size : 0) * 2 + kAlignFloats) {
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
    float* in = Aligned(in_);
    float* out = Aligned(out_);
    for (int i = 0; i < size_; ++i) {
        in[2 * i] = input[i];
        in[2 * i + 1] = 0.0f;
    }
    transform_(context_, out, in, sizeof(AVComplexFloat));
    for (int k = 0; k < size_ / 2; ++k) output[k] = std::hypot(out[2 * k], out[2 * k + 1]);
}

}  // namespace Engine::Media
