#include "platform/engine/Random.h"

namespace Engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(0x6e6f6374u);
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Computed by hand rather than with a standard distribution so a seed gives the same
    // sequence with every standard library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t draw = (static_cast<uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(draw));
}

float Random::value() { return static_cast<float>(Generator()()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace Engine
