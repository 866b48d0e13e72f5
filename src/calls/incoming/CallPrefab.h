#pragma once
// Builds the ringing screen under the hub: the caller layer, the front-camera view, one
// messenger skin for each row of the call-skin catalogue (built as the screen its row names,
// with its pictures, colours and way of answering), the declined view and the cracked screen.
// A picture the content does not have is drawn as a plain coloured shape. Objects carry the names of the fields they
// stand for, so tests and flows find them by id.

#include "platform/engine/GameObject.h"

class CallUI;

namespace CallPrefab {

CallUI* Build(Engine::GameObject* hud);

}  // namespace CallPrefab
