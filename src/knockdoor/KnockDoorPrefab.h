#pragma once
// Builds the knock-door screen of the hub ("KnockDoorScreen"): the full-screen door video with
// the tap area and its pulsing "Tap to open!" hand, the knock bursts, the top bar (back, the
// door list, the favourite heart) and the "Added to favourites!" notice, with the door list
// and the end card as its children. The door cards are pooled rows whose parts carry the
// names the rows look up ("Icon", "ImageIcon", "btnLock", "Name"). Controls stay above the
// bottom strip where the bottom ads show.

#include "platform/engine/GameObject.h"

class UIBase;

namespace KnockDoorPrefab {

UIBase* Build(Engine::GameObject* hud);

}  // namespace KnockDoorPrefab
