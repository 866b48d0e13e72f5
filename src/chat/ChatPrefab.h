#pragma once
// Builds the chat screen under the hub (header, message column, chips, input bar, picture
// viewer) with its bubble, typing, picture, chip and reset templates, and the new-message
// popup card with its two rest points.

#include "platform/engine/GameObject.h"

class ChatUI;
class SpawnPopUpMess;

namespace ChatPrefab {

// A little room under the input bar. The banner and the MREC take their own room below the
// whole hub, so the conversation need not leave any for them.
inline constexpr float kAdsHeight = 24;

ChatUI* Build(Engine::GameObject* hud);
SpawnPopUpMess* BuildPopup(Engine::GameObject* hud);

}  // namespace ChatPrefab
