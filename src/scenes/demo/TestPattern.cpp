/*
 * Draws seven vertical colour bars that slide left with the unscaled clock, repainting the whole
 * texture on each update.
 */
#include "scenes/demo/TestPattern.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace Nocturo::Demo {

namespace {
// Seven bars, as a test card has them.
constexpr uint8_t kBars[7][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                 {235, 16, 235},  {235, 16, 16},  {16, 16, 235}};
}  // namespace

TestPattern::TestPattern() : texture_(std::make_shared<Engine::Texture>(kWidth, kHeight)) {
    texture_->SetName("DemoPattern");
    Paint(0);
}

void TestPattern::Paint(float seconds) {
    auto& pixels = texture_->MutablePixels();
    int shift = static_cast<int>(std::floor(seconds * kSpeed));
    // Rounded up to 23, so the last column gives 159 / 23 = 6, the last bar. Rounded down to 22 it
    // would give 7, past the table.
    const int barWidth = (kWidth + 6) / 7;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The second modulo keeps the column in range for a negative shift as well.
            int bar = (((x + shift) % kWidth + kWidth) % kWidth) / barWidth;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = kBars[bar][0];
            p[1] = kBars[bar][1];
            p[2] = kBars[bar][2];
            p[3] = 255;
        }
}

void TestPattern::Update() { Paint(Engine::Time::unscaledTime()); }

}  // namespace Nocturo::Demo
