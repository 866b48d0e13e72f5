#pragma once
// The two sounds the screens and buttons make: the click one-shot of the main player and a
// button's own sound on the call and chat player.

#include "audio/ButtonType.h"

namespace UISound {
void PlayClick();
void PlayButton(ButtonType type);
}  // namespace UISound
