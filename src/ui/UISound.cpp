#include "ui/UISound.h"

#include "platform/engine/Log.h"

// FIXME: the players are not in this build yet; until they are, a press is silent.
namespace UISound {
void PlayClick() {}
void PlayButton(ButtonType) {}
}  // namespace UISound
