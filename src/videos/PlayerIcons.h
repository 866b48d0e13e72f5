#pragma once
// The white glyphs of the player's buttons, painted once per run: play, pause, sound on and
// sound off.

#include "platform/gui/Sprite.h"

namespace PlayerIcons {

UI::Sprite Play();
UI::Sprite Pause();
UI::Sprite SoundOn();
UI::Sprite SoundOff();

}  // namespace PlayerIcons
