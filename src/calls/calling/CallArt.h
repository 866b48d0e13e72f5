#pragma once
// The drawn shapes of the call screen: round and rounded plates and the white glyphs of the
// control bar (camera, microphone, flip, the camera-off slash). Made once per run at a fixed
// size with smooth edges, and tinted by the images that show them.

#include "platform/gui/Sprite.h"

namespace CallArt {

UI::Sprite Circle();
// A see-through disc: the round plate of the skins whose buttons sit on frosted circles.
UI::Sprite FrostedCircle();
// A plate of this size in pixels with rounded corners (drawn at the size it is shown, since
// stretching would squash the corners).
UI::Sprite RoundedRect(int width, int height, int radius);
UI::Sprite CameraGlyph();
UI::Sprite MicGlyph(bool muted);
UI::Sprite FlipGlyph();
UI::Sprite Slash();
// A top-to-bottom fade from the colour to clear, behind the texts at the top of the screen.
UI::Sprite Fade();

}  // namespace CallArt
