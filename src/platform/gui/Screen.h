#pragma once
// The size of the screen the UI is shown on, in pixels, and the mapping between screen pixels
// (origin top-left, y down) and canvas units (origin bottom-left, y up). Every canvas uses the
// 1080 x 1920 reference space, scaled uniformly to fit the screen and centred in it.

#include "platform/engine/Vector.h"

namespace UI {

class Screen {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    // Called by the shell when the window (or offscreen target) changes size.
    static void SetSize(int width, int height);

    // Pixels per canvas unit.
    static float scaleFactor();
    // Where canvas (0, 0)..(1080, 1920) lands on the screen: offset of the canvas' top-left
    // corner in pixels.
    static Engine::Vector2 canvasOffset();
    static Engine::Vector2 ScreenToCanvas(Engine::Vector2 screen);
    static Engine::Vector2 CanvasToScreen(Engine::Vector2 canvas);

private:
    static int width_;
    static int height_;
};

}  // namespace UI
