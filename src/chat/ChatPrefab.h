#pragma once
// Builds the chat screen under the hub (header, message column, chips, input bar, picture
// viewer) with its bubble, typing, picture, chip and reset templates, and the new-message
// popup card with its two rest points.

#include "platform/engine/GameObject.h"

class ChatUI;
class SpawnPopUpMess;

namespace ChatPrefab {

// The bottom strip the banner or the MREC may cover: the chat keeps its controls above it.
inline constexpr float kAdsHeight = 750;

ChatUI* Build(Engine::GameObject* hud);
SpawnPopUpMess* BuildPopup(Engine::GameObject* hud);

}  // namespace ChatPrefab
