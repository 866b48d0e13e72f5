/*
 * Fits the reference canvas into the window by the smaller of the two scales and centres it,
 * leaving equal bars along the other axis.
 */
#include "platform/gui/Screen.h"

#include <algorithm>

namespace UI {

int Screen::width_ = 1080;
int Screen::height_ = 1920;

void Screen::SetSize(int width, int height) {
    // At least one pixel keeps the scale above zero, as ScreenToCanvas divides by it.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

float Screen::scaleFactor() { return std::min(width_ / kReferenceWidth, height_ / kReferenceHeight); }

Engine::Vector2 Screen::canvasOffset() {
    float s = scaleFactor();
    // On 1080 x 2400 the scale is 1 and the offset (0, 240).
    return {(width_ - kReferenceWidth * s) * 0.5f, (height_ - kReferenceHeight * s) * 0.5f};
}

Engine::Vector2 Screen::ScreenToCanvas(Engine::Vector2 screen) {
    float s = scaleFactor();
    Engine::Vector2 o = canvasOffset();
    return {(screen.x - o.x) / s, kReferenceHeight - (screen.y - o.y) / s};
}

Engine::Vector2 Screen::CanvasToScreen(Engine::Vector2 canvas) {
    float s = scaleFactor();
    Engine::Vector2 o = canvasOffset();
    return {o.x + canvas.x * s, o.y + (kReferenceHeight - canvas.y) * s};
}

}  // namespace UI
