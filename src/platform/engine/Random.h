#pragma once
// The one random generator of the app. Seeded once (--seed, or by a test) so runs repeat.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // A whole number in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // A number in [min, max], both ends included.
    static float Range(float min, float max);
    // A number in [0, 1].
    static float value();

private:
    static std::mt19937& Generator();
};

}  // namespace Engine
