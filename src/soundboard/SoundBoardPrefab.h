#pragma once
// Builds the two screens of the sound board in the hub: "Sound", the list of round sound tiles
// with its native-ad rows and their loader, and "SoundScreen", the player: the sound's name,
// the loop switch and the "Timer" chip on top, the big glowing play button with the pulsing
// picture, its sparkles and the tap hint below them. Everything that takes a tap lies above
// the bottom strip where the bottom ads show.

#include "platform/engine/GameObject.h"

class UIBase;

namespace SoundBoardPrefab {

UIBase* BuildList(Engine::GameObject* hud);
UIBase* BuildPlayer(Engine::GameObject* hud);

}  // namespace SoundBoardPrefab
